#pragma once
// The pause between interstitials: open from the start, closed for InterTimeOut seconds after each
// shown interstitial. Wall-clock time, so it keeps counting while the game is in the background.
#include "platform/core/Clock.h"

namespace Source::Scripts::Advert {

class InterTimer {
 public:
  InterTimer() : nextShow_(Engine::Clock::UtcNow()) {}
  bool IsOpen() const { return nextShow_ < Engine::Clock::UtcNow(); }
  void Restart(int timeOutSeconds) { nextShow_ = Engine::Clock::UtcNow().AddSeconds(timeOutSeconds); }

 private:
  Engine::DateTime nextShow_;
};

}  // namespace Source::Scripts::Advert
