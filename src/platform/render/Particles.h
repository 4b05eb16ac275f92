#pragma once
// Billboard particles: a fixed-capacity pool simulated on the CPU and drawn by the renderer as
// camera-facing quads. Particles use their own random stream so that visual effects never shift
// the game's seeded random sequence.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Engine::Render {

enum class ParticleEffect { MuzzleFlash, Blood, Explosion, Sparks };
enum class ParticleBlend { Additive, Alpha };

// One burst's description. Ranges are closed [min, max].
struct EmitterSettings {
  int count = 10;                 // particles per burst, >= 0
  float lifetimeMin = 0.2f;       // seconds, > 0
  float lifetimeMax = 0.4f;
  float speedMin = 1.0f;          // metres per second
  float speedMax = 3.0f;
  float spreadDegrees = 30.0f;    // half-angle of the cone around the burst direction; 180 = sphere
  float sizeStart = 0.1f;         // metres (quad edge)
  float sizeEnd = 0.0f;
  glm::vec4 colorStart{1.0f};
  glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;           // metres per second squared, pulls along -Y
  float drag = 0.0f;              // fraction of velocity lost per second, [0, 1]
  ParticleBlend blend = ParticleBlend::Additive;

  static EmitterSettings Preset(ParticleEffect effect);
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float sizeStart = 0.1f;
  float sizeEnd = 0.0f;
  glm::vec4 colorStart{1.0f};
  glm::vec4 colorEnd{1.0f};
  float gravity = 0.0f;
  float drag = 0.0f;
  ParticleBlend blend = ParticleBlend::Additive;

  float T() const { return age / lifetime; }
  float Size() const { return sizeStart + (sizeEnd - sizeStart) * T(); }
  glm::vec4 Color() const { return colorStart + (colorEnd - colorStart) * T(); }
};

class ParticleSystem {
 public:
  explicit ParticleSystem(std::size_t capacity = 4096, std::uint32_t seed = 0x9E3779B9u);

  // Spawns one burst at `position` around `direction` (need not be normalised; zero means up).
  // Returns how many particles were created; fewer than asked when the pool is full.
  int Emit(const EmitterSettings& settings, const glm::vec3& position, const glm::vec3& direction);
  int Emit(ParticleEffect effect, const glm::vec3& position, const glm::vec3& direction) {
    return Emit(EmitterSettings::Preset(effect), position, direction);
  }
  // Advances every particle by `dt` seconds and drops the expired ones. Never allocates.
  void Update(float dt);
  void Clear() { count_ = 0; }

  std::span<const Particle> Particles() const { return {pool_.data(), count_}; }
  std::size_t Count() const { return count_; }
  std::size_t Capacity() const { return pool_.size(); }

 private:
  float Uniform(float min, float max);
  glm::vec3 DirectionInCone(const glm::vec3& axis, float halfAngleDegrees);

  std::vector<Particle> pool_;
  std::size_t count_ = 0;
  std::uint32_t state_;
};

// A continuous source (smoke trail, sparks from a fire): emits bursts of `settings.count`
// particles `rate` times per second while ticked.
class ParticleEmitter {
 public:
  ParticleEmitter(EmitterSettings settings, float burstsPerSecond) : settings_(settings), rate_(burstsPerSecond) {}
  void Tick(ParticleSystem& system, float dt, const glm::vec3& position, const glm::vec3& direction);

 private:
  EmitterSettings settings_;
  float rate_;
  float accumulator_ = 0.0f;
};

}  // namespace Engine::Render
