#pragma once
// The quota of the main menu's coins advert: after LimitAdvertShowingInMainMenu watched coins
// adverts the button goes away for InterAfterRewardTimeOut seconds of play, or until the player
// comes back from a battle.
#include <memory>

#include "adverts/Lifetime.h"
#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Source::Scripts::Advert {

class AdvertForCoinsTimer {
 public:
  // The one timer of the process, created on first use with the configuration then in force.
  static AdvertForCoinsTimer& Instance();

  explicit AdvertForCoinsTimer(float periodSeconds);

  bool IsCanShowCoinsAdvert() const { return nextShow_ <= Engine::Clock::UtcNow(); }
  // One coins advert was watched.
  void AdvertWasShowing();
  // The main menu opened while the coins advert may not be shown.
  void EnterToMenu();
  // The wait is over: the count starts again and the button may show.
  void EndWaiting();
  bool IsWaiting() const { return waiting_; }
  int WatchedAdsCount() const { return watchedAdsCount_; }

  // Raised by EndWaiting (the main menu shows its coins button again).
  Engine::Event<>& OnEndWaiting() { return onEndWaiting_; }

 private:
  void StartWaiting();
  // The wait runs on the process's routine host, which may outlive this timer (a simulated
  // restart): it ends the wait only while `alive` says the timer is still there.
  static Engine::Routine Wait(float seconds, Lifetime::Watcher alive, AdvertForCoinsTimer* timer);

  float period_;
  Engine::DateTime nextShow_;
  Engine::RoutineHandle process_;
  bool waiting_ = false;
  int watchedAdsCount_ = 0;
  Engine::Event<> onEndWaiting_;
  Lifetime lifetime_;
};

}  // namespace Source::Scripts::Advert
