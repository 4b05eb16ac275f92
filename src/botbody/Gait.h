#pragma once
// The walk and run cycle as foot placements. A cycle is two steps; the phase advances with the
// distance the body covers, one cycle per cycle length, so a foot on the ground moves back under
// the hip exactly as fast as the body moves forward and stays where it was put in the world.
// Each foot is planted for half the cycle and swings forward, lifted, for the other half.
#include "botbody/BotTemplate.h"
#include "platform/core/Math.h"

class Gait {
 public:
  explicit Gait(const BotGait& settings) : settings_(settings) {}
  // Back to standing still at the start of the cycle, with the same tuning.
  void Restart() { *this = Gait(settings_); }

  // The body moved `step` (metres, body space, horizontal) during `dt` seconds.
  void Advance(Engine::Vector3 step, float dt);

  // Where foot `side` (−1 left, +1 right) stands relative to its hip's rest spot on the ground,
  // body space: along the direction of travel, and lifted while it swings.
  Engine::Vector3 FootOffset(float side) const;
  // How far the hips sink so that the legs reach the feet at the ends of a stride (metres), for
  // legs of `legLength` metres.
  float HipDrop(float legLength) const;
  // Degrees the free arm on `side` swings forward, against its leg; more the faster the body goes.
  float ArmSwing(float side) const;

  // Metres per cycle at `speed` m/s.
  float CycleLength(float speed) const;
  float Speed() const { return speed_; }
  float Phase() const { return phase_; }  // radians, 0 … 2π: the left foot lands at 0

  // A foot planted at this phase of its own cycle (0 … π) is on the ground.
  static bool Planted(float footPhase);

 private:
  float FootPhase(float side) const;

  BotGait settings_;
  float phase_ = 0.0f;
  float speed_ = 0.0f;           // m/s, smoothed
  float stride_ = 0.0f;          // metres a planted foot travels under the hip: half a cycle
  Engine::Vector3 heading_{0.0f, 0.0f, 1.0f};  // body space, unit
  float amount_ = 0.0f;          // 0 standing … 1 moving: feet come together when the body stops
};
