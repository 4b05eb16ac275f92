/*
 * Drives the world, the registered systems, tweens and scene changes through one frame per Step.
 * Time::DeltaTime() feeds an accumulator whose unused remainder carries over to later frames.
 */
#include "platform/core/FrameLoop.h"

#include <algorithm>

#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

FrameLoop* g_currentLoop = nullptr;

}  // namespace

// Remembers the loop that was current so the destructor can restore it; nested loops must
// therefore be destroyed in reverse order of creation.
FrameLoop::FrameLoop(World& world) : world_(world), previous_(g_currentLoop) { g_currentLoop = this; }
FrameLoop::~FrameLoop() { g_currentLoop = previous_; }

FrameLoop* FrameLoop::Current() { return g_currentLoop; }

void FrameLoop::AddSystem(FrameSystem& system) { systems_.push_back(&system); }
void FrameLoop::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

void FrameLoop::Step(float realDelta) {
  Time::BeginFrame(realDelta);
  for (FrameSystem* s : systems_) s->BeginFrame();
  for (FrameSystem* s : systems_) s->PollInput();
  for (FrameSystem* s : systems_) s->AfterInput();

  world_.RunPendingStarts();
  accumulator_ += Time::DeltaTime();
  const double step = Time::FixedDeltaTime();
  int steps = 0;
  // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 stays.
  while (accumulator_ >= step && steps < MaxFixedStepsPerFrame) {
    accumulator_ -= step;
    ++steps;
    Time::BeginFixedStep();
    world_.RunFixedUpdate();
    world_.ResumeRoutines(WaitKind::FixedStep);
    for (FrameSystem* s : systems_) s->PhysicsStep(static_cast<float>(step));
    Time::EndFixedStep();
    world_.RunPendingStarts();
  }
  // With 0.5 accumulated and a step of 0.02, eight steps use 0.16 and the remaining 0.34 is cut to
  // 0.02.
  if (steps == MaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, step);

  world_.RunPendingStarts();
  world_.RunUpdate();
  world_.ResumeRoutines(WaitKind::NextFrame);
  Tweens::Update();
  world_.RunLateUpdate();
  for (FrameSystem* s : systems_) s->Render();
  world_.ResumeRoutines(WaitKind::EndOfFrame);
  world_.ProcessDestroys();
  SceneManager::ApplyPendingLoad();
  for (FrameSystem* s : systems_) s->EndFrame();
}

void FrameLoop::Run(float seconds, float frameDelta) {
  // Frames are never shortened: 1 second at 0.3 runs four. frameDelta must be positive or the loop
  // does not end.
  for (double elapsed = 0.0; elapsed < seconds; elapsed += frameDelta) Step(frameDelta);
}

}  // namespace Engine
