#pragma once
// The promotion of the maker's web portal: its button opens the portal and, at most once per
// interval set by the server, pays a reward. An interval of 0 or less pays once per device.
#include <functional>
#include <string>

#include "persistence/PersistentTypes.h"
#include "platform/core/Clock.h"
#include "platform/core/Routine.h"
#include "server/Records.h"

namespace Tavrin::Sync::News {

class MainPromoStorage {
 public:
  static constexpr std::string_view DateFormat = "yyyy-MM-dd HH:mm:ss";
  static constexpr float BonusMessageDelaySeconds = 3.0f;

  MainPromoStorage();

  bool Ready() const { return ready_; }
  bool IsRewardReady() const { return isRewardReady_; }
  const Orvane::News::RewardInfo& CurrentReward() const { return currentReward_; }
  const std::string& Link() const { return wendaroLink_; }
  int RewardIntervalHours() const { return rewardIntervalHours_; }

  void Init(const Orvane::News::NewsSettings& settings);
  // Pays the reward when it is ready (telling `updateView` it no longer is), then opens the portal.
  void OpenLink(std::function<void(bool)> updateView);

 private:
  Engine::Routine ShowBonusLater(Orvane::News::RewardInfo reward);

  bool ready_ = false;
  bool isRewardReady_ = false;
  Orvane::News::RewardInfo currentReward_{Orvane::News::OuterItemType::Soft, 0, 1000};
  std::string wendaroLink_;
  int rewardIntervalHours_ = 24;
  const Engine::DateTime defaultTime_ = Engine::DateTime::FromCivil(2000, 1, 1, 0, 0, 0);
  PersistentTypes::PersistentString lastTime_;
};

}  // namespace Tavrin::Sync::News
