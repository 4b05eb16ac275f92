#pragma once
// Frame timing as the game reads it. Game time advances by the frame duration times TimeScale;
// unscaled and real time ignore the scale. During FixedUpdate, DeltaTime() is the fixed step.
#include <cstdint>

namespace Engine {

class Time {
 public:
  static constexpr float DefaultFixedDeltaTime = 0.02f;

  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double GameTime();  // seconds of scaled time since start ("time")
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static double FixedTime();
  static std::int64_t FrameCount();
  static int FixedStepCount();
  static bool InFixedTimeStep();
  // The largest frame duration the loop accepts (longer frames are cut, so that a stall does not
  // make physics run hundreds of steps).
  static float MaximumDeltaTime();

 private:
  friend class FrameLoop;
  friend class FixedStepScope;
  static void BeginFrame(float realDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace Engine
