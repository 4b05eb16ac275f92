#pragma once
// A few lasting facts about the user: how many times the game was started on this device and
// whether the one-time free-offer coins were paid. Nothing touches the store before Init().
#include <memory>

#include "persistence/PersistentDataHandler.h"
#include "persistence/PersistentTypes.h"

namespace Tavrin::Sync {

class UserData {
 public:
  // Counts this start (startup step 65).
  void Init();
  bool Initialized() const { return enterNumber_ != nullptr; }
  // Throw std::logic_error before Init().
  PersistentTypes::PersistentInt& EnterNumber();
  PersistentTypes::PersistentBool& IsClaimedFreeOffer();
  bool IsShowedNews = false;

 private:
  std::shared_ptr<DataHandlers::IPersistentDataHandler> handler_;
  std::unique_ptr<PersistentTypes::PersistentInt> enterNumber_;
  std::unique_ptr<PersistentTypes::PersistentBool> isClaimedFreeOffer_;
};

}  // namespace Tavrin::Sync
