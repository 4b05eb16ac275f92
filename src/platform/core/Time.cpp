/*
 * Holds the game's clocks in one shared state and advances them. BeginFrame moves the frame clocks
 * and BeginFixedStep moves the fixed clock by one step. Until EndFixedStep, DeltaTime and GameTime
 * answer with the fixed values, so the same game code can run in either phase.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double gameTime = 0.0;
  double unscaledTime = 0.0;
  double realTime = 0.0;
  float timeScale = 1.0f;
  float fixedDeltaTime = Time::DefaultFixedDeltaTime;
  double fixedTime = 0.0;
  std::int64_t frameCount = 0;
  int fixedStepCount = 0;
  bool inFixedStep = false;
};

StaticState<TimeState> g_time("Time");

}  // namespace

float Time::DeltaTime() { return g_time->inFixedStep ? g_time->fixedDeltaTime : g_time->deltaTime; }
float Time::UnscaledDeltaTime() { return g_time->unscaledDeltaTime; }
double Time::GameTime() { return g_time->inFixedStep ? g_time->fixedTime : g_time->gameTime; }
double Time::UnscaledTime() { return g_time->unscaledTime; }
double Time::RealtimeSinceStartup() { return g_time->realTime; }
float Time::TimeScale() { return g_time->timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { g_time->timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return g_time->fixedDeltaTime; }
// The floor keeps the step above zero, so each fixed step moves fixed time on.
void Time::SetFixedDeltaTime(float step) { g_time->fixedDeltaTime = std::max(0.0001f, step); }
double Time::FixedTime() { return g_time->fixedTime; }
std::int64_t Time::FrameCount() { return g_time->frameCount; }
int Time::FixedStepCount() { return g_time->fixedStepCount; }
bool Time::InFixedTimeStep() { return g_time->inFixedStep; }
float Time::MaximumDeltaTime() { return 1.0f / 3.0f; }

void Time::BeginFrame(float realDelta) {
  TimeState& t = *g_time;
  // A stall of 2 seconds adds a third of a second to unscaled time and, at a scale of 0.5, a sixth
  // to game time; realTime takes the full 2 seconds.
  const float clamped = std::clamp(realDelta, 0.0f, MaximumDeltaTime());
  t.realTime += realDelta;
  t.unscaledDeltaTime = clamped;
  t.unscaledTime += clamped;
  t.deltaTime = clamped * t.timeScale;
  t.gameTime += t.deltaTime;
  ++t.frameCount;
}

void Time::BeginFixedStep() {
  TimeState& t = *g_time;
  t.inFixedStep = true;
  t.fixedTime += t.fixedDeltaTime;
  ++t.fixedStepCount;
}

void Time::EndFixedStep() { g_time->inFixedStep = false; }

}  // namespace Engine
