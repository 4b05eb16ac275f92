/*
 * Keeps one generator for the whole process and turns its 64-bit words into floats and bounded
 * integers. The float and integer helpers all draw through NextBits(), so they share one sequence
 * and the order of calls decides what each caller gets. A registry reset drops the state, and the
 * next use starts from the constructor's fixed seed until InitState() replaces it.
 */
#include "platform/core/Random.h"

#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

// xoshiro256** seeded through splitmix64: fast, small state, good statistics.
struct RandomState {
  std::uint64_t s[4];
  RandomState() { Seed(0x4B6F72766578ULL); }
  // The four mixed inputs differ and the mixing is reversible, so the words differ too; an
  // all-zero state, from which Next() would return zero forever, cannot arise.
  void Seed(std::uint64_t seed) {
    for (auto& word : s) {
      seed += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      word = z ^ (z >> 31);
    }
  }
  static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

StaticState<RandomState> g_random("Random");

}  // namespace

void Random::InitState(std::uint64_t seed) { g_random->Seed(seed); }

std::uint64_t Random::NextBits() { return g_random->Next(); }

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both ends are reachable.
  return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  // Returns without drawing, so the sequence does not advance, and keeps span from being zero in
  // the modulo.
  if (max <= min) return min;
  // Widened before subtracting because the difference may not fit an int: from -2000000000 to
  // 2000000000 the span is 4000000000.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

}  // namespace Engine
