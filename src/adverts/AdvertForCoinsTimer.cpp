/*
 * Counts watched coins adverts and, at the limit, closes the offer by moving nextShow_ ahead and
 * starting a wait routine. The wait ends when that routine runs out or when the menu is entered
 * with a battle result; both go through EndWaiting, which resets the count and tells the
 * listeners.
 */
#include "adverts/AdvertForCoinsTimer.h"

#include "catalogue/GameData.h"
#include "config/ConfigStorage.h"
#include "config/ConfigWebData.h"
#include "framework/RoutineContainer.h"
#include "match/BattleData.h"
#include "platform/core/ResetRegistry.h"
#include "services/BaseEntryPoint.h"
#include "services/ExternalHelper.h"

namespace Source::Scripts::Advert {
namespace {

Engine::StaticState<std::unique_ptr<AdvertForCoinsTimer>> g_timer("AdvertForCoinsTimer");

}  // namespace

AdvertForCoinsTimer& AdvertForCoinsTimer::Instance() {
  std::unique_ptr<AdvertForCoinsTimer>& timer = *g_timer;
  if (!timer) {
    const auto& options = Tavrin::ExternalHelper::GetEntryPoint().Config().BaseData().AdsOptions;
    timer = std::make_unique<AdvertForCoinsTimer>(static_cast<float>(options.InterAfterRewardTimeOut));
  }
  return *timer;
}

AdvertForCoinsTimer::AdvertForCoinsTimer(float periodSeconds)
    : period_(periodSeconds), nextShow_(Engine::Clock::UtcNow()) {}

void AdvertForCoinsTimer::AdvertWasShowing() {
  ++watchedAdsCount_;
  // With a limit of 3, the third advert starts the wait; a fourth counted during it does not start
  // another.
  if (watchedAdsCount_ >= zn_GameData::InstanceOrDefaults().LimitAdvertShowingInMainMenu && !waiting_) StartWaiting();
}

void AdvertForCoinsTimer::EnterToMenu() {
  if (BattleData::Current().matchResult != MatchResult::None) {
    EndWaiting();
  } else if (!waiting_) {
    StartWaiting();
  }
}

void AdvertForCoinsTimer::StartWaiting() {
  nextShow_ = Engine::Clock::UtcNow().AddSeconds(period_);
  waiting_ = true;
  process_ = RoutineContainer::Start(Wait(period_, lifetime_.Watch(), this));
}

Engine::Routine AdvertForCoinsTimer::Wait(float seconds, Lifetime::Watcher alive, AdvertForCoinsTimer* timer) {
  co_await Engine::WaitSeconds{seconds};
  if (!alive.expired()) timer->EndWaiting();
}

void AdvertForCoinsTimer::EndWaiting() {
  watchedAdsCount_ = 0;
  nextShow_ = Engine::Clock::UtcNow();
  // Stopping a routine that still sleeps keeps an old wait from cutting a later one short.
  if (waiting_) {
    waiting_ = false;
    RoutineContainer::Stop(process_);
  }
  // Raised last, so listeners already see a zero count and no wait.
  onEndWaiting_.Raise();
}

}  // namespace Source::Scripts::Advert
