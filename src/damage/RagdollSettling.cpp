/*
 * Runs two clocks for a fall, its total time and its unbroken rest, and reports the body ready
 * once either reaches its limit.
 */
#include "damage/RagdollSettling.h"

#include "platform/core/Math.h"
#include "platform/physics/Components.h"

bool RagdollSettling::Advance(const std::vector<Engine::Ref<Engine::Rigidbody>>& limbs, float dt) {
  fallingFor_ += dt;
  // A single moving limb sets the rest clock back to 0.
  restingFor_ = fallingFor_ >= kShortestFall && AllAtRest(limbs) ? restingFor_ + dt : 0.0f;
  return restingFor_ >= kSettleSeconds || fallingFor_ >= kLongestFall;
}

bool RagdollSettling::AllAtRest(const std::vector<Engine::Ref<Engine::Rigidbody>>& limbs) {
  for (const auto& limb : limbs) {
    const Engine::Rigidbody* body = limb.Get();
    // A limb that no longer exists counts as resting, so it cannot hold up the freeze.
    if (!body || body->IsSleeping()) continue;
    if (Engine::SqrMagnitude(body->Velocity()) > kRestingSpeed * kRestingSpeed ||
        Engine::SqrMagnitude(body->AngularVelocity()) > kRestingSpin * kRestingSpin) {
      return false;
    }
  }
  return true;
}
