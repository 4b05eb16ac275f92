/*
 * Turns the distance a body covers into foot, hip and arm motion. Advance updates the phase,
 * stride, heading and blend amount, and the pose queries just read them, so it goes first in a
 * frame.
 */
#include "botbody/Gait.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;
// Below this the body stands: the phase stops and the feet come together.
constexpr float kStandingSpeed = 0.15f;  // m/s
constexpr float kSettleRate = 4.0f;      // 1/s

// Slope is zero at 0 and 1, so the swinging foot eases out of and into its end positions.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float Gait::CycleLength(float speed) const {
  const float t = Engine::InverseLerp(settings_.walkSpeed, settings_.runSpeed, speed);
  return Engine::Lerp(settings_.walkCycle, settings_.runCycle, t);
}

void Gait::Advance(Engine::Vector3 step, float dt) {
  step.y = 0.0f;
  const float distance = glm::length(step);
  const float speed = dt > 0.0f ? distance / dt : 0.0f;
  speed_ = Engine::Lerp(speed_, speed, dt * 10.0f);
  const bool moving = speed_ > kStandingSpeed && distance > 1e-6f;
  amount_ = Engine::MoveTowards(amount_, moving ? 1.0f : 0.0f, dt * kSettleRate);
  // Phase, heading and stride stay as they were, so the last pose fades out through amount_, in
  // 0.25 s from full.
  if (!moving) return;
  heading_ = step / distance;
  const float cycle = CycleLength(speed_);
  stride_ = cycle * 0.5f;
  phase_ = std::fmod(phase_ + kTwoPi * distance / cycle, kTwoPi);
}

float Gait::FootPhase(float side) const {
  return side < 0.0f ? phase_ : std::fmod(phase_ + kPi, kTwoPi);
}

bool Gait::Planted(float footPhase) { return footPhase < kPi; }

Engine::Vector3 Gait::FootOffset(float side) const {
  const float phase = FootPhase(side);
  float along;
  float lift = 0.0f;
  if (Planted(phase)) {
    // Linear in the phase, so in distance: the foot keeps its place on the ground.
    along = stride_ * (0.5f - phase / kPi);
  } else {
    const float t = (phase - kPi) / kPi;
    along = stride_ * (Smooth(t) - 0.5f);
    lift = settings_.stepHeight * std::sin(t * kPi) * std::max(1.0f, speed_ / settings_.walkSpeed);
  }
  return (heading_ * along + Engine::Vector3(0.0f, lift, 0.0f)) * amount_;
}

float Gait::HipDrop(float legLength) const {
  const float reach = std::min(stride_ * 0.5f, legLength * 0.95f) * amount_;
  return legLength - std::sqrt(legLength * legLength - reach * reach);
}

float Gait::ArmSwing(float side) const {
  const float pace = std::min(2.0f, speed_ / settings_.walkSpeed);
  return -std::cos(FootPhase(side)) * amount_ * settings_.armSwing * pace;
}
