#pragma once
// The maker's other games: records and icons, refreshed from the server only for games whose
// record changed since the stored copy (their last-update time), so a start usually shows the
// stored icons without any call.
#include <cstdint>
#include <map>
#include <vector>

#include "persistence/PersistentTypes.h"
#include "platform/core/Routine.h"
#include "server/Records.h"

namespace Tavrin::Sync {

class OurGamesStorage {
 public:
  using Texture = PersistentTypes::Texture;
  using Games = std::map<std::int16_t, Orvane::News::GameInfo>;

  OurGamesStorage();

  bool Ready() const { return ready_; }
  const Games& Infos() const { return games_; }
  const std::map<std::int16_t, Texture>& Icons() const { return icons_; }

  Engine::Routine Init(std::vector<Orvane::News::GameBaseInfo> list);
  // Starts Init on the ticker with the stored list, when there is one.
  void LoadLastGames();

 private:
  bool ready_ = false;
  Games games_;
  std::map<std::int16_t, Texture> icons_;
  PersistentTypes::PersistentObject<Games> lastGames_;
  PersistentTypes::PersistentObject<std::vector<Orvane::News::GameBaseInfo>> lastGamesIds_;
};

}  // namespace Tavrin::Sync
