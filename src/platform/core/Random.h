#pragma once
// The one source of randomness. Seeded once at start (--seed) so that a run can be repeated.
#include <cstdint>

namespace Engine {

class Random {
 public:
  static void InitState(std::uint64_t seed);
  // Uniform in the closed range [min, max].
  static float Range(float min, float max);
  // Uniform integer in the half-open range [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float Value();
  static std::uint64_t NextBits();
};

}  // namespace Engine
