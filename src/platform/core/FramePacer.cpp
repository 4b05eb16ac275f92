#include "platform/core/FramePacer.h"

#include <thread>

namespace Engine {
namespace {

constexpr double kUncappedFirstFrame = 1.0 / 60.0;

}  // namespace

FramePacer::TimeSource FramePacer::RealTime() {
  return {[] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }};
}

FramePacer::FramePacer(double framesPerSecond, TimeSource time) : time_(std::move(time)) {
  if (framesPerSecond > 0.0) {
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  }
}

float FramePacer::WaitForNextFrame() {
  Clock::time_point now = time_.now();
  if (!started_) {
    started_ = true;
    last_ = now;
    due_ = now + period_;
    return period_.count() > 0 ? std::chrono::duration<float>(period_).count() : float(kUncappedFirstFrame);
  }
  if (period_.count() > 0) {
    if (now < due_) {
      time_.sleepUntil(due_);
      now = time_.now();
    }
    // Slightly late frames keep the schedule (the next one comes a little early); a frame late by
    // more than a period starts a new schedule.
    if (now - due_ > period_) due_ = now;
    due_ += period_;
  }
  const float elapsed = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return elapsed;
}

}  // namespace Engine
