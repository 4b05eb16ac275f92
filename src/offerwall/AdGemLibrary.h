#pragma once
// The outside offerwall library as the game uses it: set the player's identity, open the wall,
// and three notifications (loading failed, a completed offer's reward, the wall closed). The
// Android port implements it over the library's SDK; the desktop installs a simulated one.
// Notifications must arrive on the game's main thread (see docs/android.md).
#include <memory>
#include <string>

#include "platform/core/Event.h"

namespace Tavrin::OfferWalls {

class IAdGemLibrary {
 public:
  virtual ~IAdGemLibrary() = default;
  virtual void SetPlayerId(const std::string& playerId) = 0;
  virtual void ShowOfferWall() = 0;

  Engine::Event<const std::string&> OfferWallLoadingFailed;
  Engine::Event<int> RewardReceived;
  Engine::Event<> OfferWallClosed;
};

// The installed library, or null.
IAdGemLibrary* AdGemLibrary();
void InstallAdGemLibrary(std::shared_ptr<IAdGemLibrary> library);

// The desktop's stand-in for the library: opening the wall completes one offer of RewardAmount
// coins and closes it again, so the whole path (listeners, payout, analytics) runs on a desktop.
class SimulatedAdGemLibrary final : public IAdGemLibrary {
 public:
  static constexpr int RewardAmount = 200;
  void SetPlayerId(const std::string& playerId) override { playerId_ = playerId; }
  void ShowOfferWall() override;
  const std::string& PlayerId() const { return playerId_; }

 private:
  std::string playerId_;
};

}  // namespace Tavrin::OfferWalls
