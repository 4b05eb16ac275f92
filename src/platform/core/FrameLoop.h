#pragma once
// One frame, always in this order: advance time; poll input (then hand it on); fixed steps (each: FixedUpdate,
// fixed-step routines, physics step with its callbacks) for as many steps as the accumulator
// holds; Update; routines; LateUpdate; render; end-of-frame routines; deferred destroys; a
// requested scene change. Tests drive it frame by frame with chosen frame durations.
#include <memory>
#include <vector>

namespace Engine {

class World;

// A platform piece that takes part in the frame (input backend, physics, renderer, audio, web).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeginFrame() {}      // before input: completions of background work
  virtual void PollInput() {}
  virtual void AfterInput() {}        // once every system has polled: consumers of the frame's input
  virtual void PhysicsStep(float) {}  // one fixed step; dispatches its callbacks
  virtual void Render() {}
  virtual void EndFrame() {}
};

class FrameLoop {
 public:
  // Caps the fixed steps of one frame; the rest of the accumulator is dropped (the game slows down
  // instead of spiralling after a stall).
  static constexpr int MaxFixedStepsPerFrame = 8;

  explicit FrameLoop(World& world);
  ~FrameLoop();

  // Systems run in the order added. The loop does not own them.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);

  // Runs one frame of `realDelta` seconds.
  void Step(float realDelta);
  // Runs frames of `frameDelta` until `seconds` of real time have passed.
  void Run(float seconds, float frameDelta);

  World& world() { return world_; }
  static FrameLoop* Current();

 private:
  World& world_;
  std::vector<FrameSystem*> systems_;
  double accumulator_ = 0.0;
  FrameLoop* previous_;
};

}  // namespace Engine
