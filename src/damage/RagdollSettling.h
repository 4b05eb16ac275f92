#pragma once
// Watches a falling ragdoll for the moment it can be frozen where it lies (FreezeRagdoll): once
// every limb has been at rest for kSettleSeconds, or once the fall has gone on for kLongestFall
// however much the body still rocks or slides. Rest is not looked for before kShortestFall, since
// a body killed standing still starts at rest.
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
}

class RagdollSettling {
 public:
  // A limb slower than this, in metres and radians per second, is at rest.
  static constexpr float kRestingSpeed = 0.5f;
  static constexpr float kRestingSpin = 4.0f;
  static constexpr float kSettleSeconds = 0.15f;
  static constexpr float kShortestFall = 0.5f;
  static constexpr float kLongestFall = 2.0f;

  // Adds `dt` seconds of the fall of `limbs`; true once the body may be frozen.
  bool Advance(const std::vector<Engine::Ref<Engine::Rigidbody>>& limbs, float dt);
  // For the next fall.
  void Reset() { *this = {}; }

 private:
  static bool AllAtRest(const std::vector<Engine::Ref<Engine::Rigidbody>>& limbs);

  float fallingFor_ = 0.0f;
  float restingFor_ = 0.0f;
};
