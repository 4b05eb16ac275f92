#pragma once
// Paces the main loop to a frame rate: waits, sleeping rather than spinning, until the next frame
// is due, and tells how long the frame took. A frame that runs more than a whole period late
// restarts the schedule from now, so a stall is never paid back with a burst of unpaced frames.
#include <chrono>
#include <functional>

namespace Engine {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // How the pacer reads the time and waits; tests pass a fake clock.
  struct TimeSource {
    std::function<Clock::time_point()> now;
    std::function<void(Clock::time_point)> sleepUntil;
  };
  static TimeSource RealTime();

  // framesPerSecond: the cap, > 0; 0 means no cap (frames follow as fast as they are made, or as
  // the display's vsync lets them).
  explicit FramePacer(double framesPerSecond, TimeSource time = RealTime());

  // Waits until the next frame is due. Returns the seconds since the previous call; the first
  // call returns one period (1/60 s without a cap).
  float WaitForNextFrame();

 private:
  TimeSource time_;
  Clock::duration period_{};
  Clock::time_point due_{};
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace Engine
