/*
 * Opens the portal link and pays a reward with it when enough hours have passed since the stored
 * time of the last one. Init works out the readiness from the server's settings; OpenLink uses it
 * up and stores the new time.
 */
#include "promo/MainPromoStorage.h"

#include "config/DeploymentSettings.h"
#include "platform/core/FDebug.h"
#include "persistence/StoreKeys.h"
#include "promo/SafeRead.h"
#include "services/DefineHelper.h"
#include "framework/TickerController.h"
#include "services/ExternalHelper.h"

namespace Tavrin::Sync::News {

MainPromoStorage::MainPromoStorage()
    : wendaroLink_(Configs::DeploymentSettings::Instance().PortalLink),
      lastTime_(std::string(StoreKeys::MainPromoLastTime), "2000-01-01") {}

void MainPromoStorage::Init(const Orvane::News::NewsSettings& settings) {
  currentReward_ = Orvane::News::RewardInfo(settings.WendaroRewardType, settings.WendaroRewardItemId,
                                            settings.WendaroRewardValue);
  // An answer without a portal address keeps the built-in one rather than a link that opens nothing.
  if (!settings.WendaroLink.empty()) wendaroLink_ = settings.WendaroLink;
  rewardIntervalHours_ = settings.WendaroRewardInterval;
  const std::string stored = ValueOr<std::string>(lastTime_, "2000-01-01");
  // Stored text that cannot be parsed counts as the default time, read as local to match the
  // parsed case.
  const Engine::DateTime last =
      Engine::DateTime::Parse(stored, Engine::DateTimeKind::Local).value_or(defaultTime_.WithKind(Engine::DateTimeKind::Local));
  if (!(last > defaultTime_) || rewardIntervalHours_ >= 1) {
    // With an interval of 24, a reward taken 30 hours ago is ready again and one taken 20 hours
    // ago is not.
    const double hours = Engine::Clock::Now().SecondsSince(last) / 3600.0;
    isRewardReady_ = hours >= rewardIntervalHours_;
  }
  ready_ = true;
}

void MainPromoStorage::OpenLink(std::function<void(bool)> updateView) {
  if (isRewardReady_) {
    // The flag and time are settled before paying, so a second tap finds nothing ready and just
    // opens the link.
    isRewardReady_ = false;
    lastTime_.SetValue(Engine::Clock::Now().ToString());
    if (updateView) updateView(false);
    ExternalHelper::GetRewarder().TakeReward(currentReward_);
    ExternalHelper::GetEntryPoint().Ticker().StartRoutine(ShowBonusLater(currentReward_));
  }
  Utils::ApplicationHelper::OpenLink(wendaroLink_);
}

// Takes the reward by value, so the message shows what was paid even if Init changes
// currentReward_ during the wait.
Engine::Routine MainPromoStorage::ShowBonusLater(Orvane::News::RewardInfo reward) {
  co_await Engine::WaitSeconds{BonusMessageDelaySeconds};
  ExternalHelper::GetMessager().ShowBonusMessage(reward, nullptr);
}

}  // namespace Tavrin::Sync::News
