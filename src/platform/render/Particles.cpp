/*
 * Simulates short-lived particles in a pool whose size is fixed at construction. Emit appends to
 * the live range at the front of the pool, and Update ages, moves and removes within that range,
 * so count_ alone separates live slots from free ones. Random values come from the system's own
 * state. ParticleEmitter turns a rate into Emit calls.
 */
#include "platform/render/Particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Engine::Render {

EmitterSettings EmitterSettings::Preset(ParticleEffect effect) {
  // Fields a case leaves out keep their defaults, so only Blood blends by alpha. Each preset ends
  // at alpha 0 and so fades out.
  EmitterSettings s;
  switch (effect) {
    case ParticleEffect::MuzzleFlash:
      s.count = 6;
      s.lifetimeMin = 0.04f; s.lifetimeMax = 0.07f;
      s.speedMin = 0.5f; s.speedMax = 2.0f;
      s.spreadDegrees = 12.0f;
      s.sizeStart = 0.12f; s.sizeEnd = 0.05f;
      s.colorStart = {1.0f, 0.85f, 0.4f, 1.0f};
      s.colorEnd = {1.0f, 0.4f, 0.1f, 0.0f};
      break;
    case ParticleEffect::Blood:
      s.count = 14;
      s.lifetimeMin = 0.3f; s.lifetimeMax = 0.6f;
      s.speedMin = 0.8f; s.speedMax = 2.5f;
      s.spreadDegrees = 40.0f;
      s.sizeStart = 0.07f; s.sizeEnd = 0.03f;
      s.colorStart = {0.55f, 0.02f, 0.02f, 0.95f};
      s.colorEnd = {0.35f, 0.0f, 0.0f, 0.0f};
      s.gravity = 9.81f;
      s.drag = 0.5f;
      s.blend = ParticleBlend::Alpha;
      break;
    case ParticleEffect::Explosion:
      s.count = 40;
      s.lifetimeMin = 0.4f; s.lifetimeMax = 0.9f;
      s.speedMin = 2.0f; s.speedMax = 7.0f;
      s.spreadDegrees = 180.0f;
      s.sizeStart = 0.8f; s.sizeEnd = 1.6f;
      s.colorStart = {1.0f, 0.7f, 0.25f, 1.0f};
      s.colorEnd = {0.3f, 0.25f, 0.2f, 0.0f};
      s.drag = 0.9f;
      break;
    case ParticleEffect::Sparks:
      s.count = 10;
      s.lifetimeMin = 0.15f; s.lifetimeMax = 0.35f;
      s.speedMin = 3.0f; s.speedMax = 8.0f;
      s.spreadDegrees = 50.0f;
      s.sizeStart = 0.04f; s.sizeEnd = 0.01f;
      s.colorStart = {1.0f, 0.9f, 0.6f, 1.0f};
      s.colorEnd = {1.0f, 0.5f, 0.1f, 0.0f};
      s.gravity = 9.81f;
      break;
  }
  return s;
}

// A zero state would stay zero through every xorshift step, so seed 0 becomes 1.
ParticleSystem::ParticleSystem(std::size_t capacity, std::uint32_t seed) : pool_(capacity), state_(seed ? seed : 1u) {}

float ParticleSystem::Uniform(float min, float max) {
  // xorshift32: cheap and good enough for visuals.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, which puts unit in [0, 1).
  const float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  return min + (max - min) * unit;
}

glm::vec3 ParticleSystem::DirectionInCone(const glm::vec3& axis, float halfAngleDegrees) {
  const float cosMax = std::cos(glm::radians(std::clamp(halfAngleDegrees, 0.0f, 180.0f)));
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's solid
  // angle; 60 degrees draws from 0.5 to 1.
  const float cosTheta = Uniform(cosMax, 1.0f);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Uniform(0.0f, glm::two_pi<float>());
  // A helper nearly parallel to the axis would make the cross product too short to normalise well.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  const glm::vec3 v = glm::cross(axis, u);
  return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

int ParticleSystem::Emit(const EmitterSettings& s, const glm::vec3& position, const glm::vec3& direction) {
  const float length = glm::length(direction);
  const glm::vec3 axis = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
  int made = 0;
  for (; made < s.count && count_ < pool_.size(); ++made) {
    Particle& p = pool_[count_++];
    p.position = position;
    p.velocity = DirectionInCone(axis, s.spreadDegrees) * Uniform(s.speedMin, s.speedMax);
    p.age = 0.0f;
    // T() divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, Uniform(s.lifetimeMin, s.lifetimeMax));
    p.sizeStart = s.sizeStart;
    p.sizeEnd = s.sizeEnd;
    p.colorStart = s.colorStart;
    p.colorEnd = s.colorEnd;
    p.gravity = s.gravity;
    p.drag = std::clamp(s.drag, 0.0f, 1.0f);
    p.blend = s.blend;
  }
  return made;
}

void ParticleSystem::Update(float dt) {
  std::size_t i = 0;
  while (i < count_) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = pool_[--count_];  // order does not matter; keep the live ones packed
      // i stays put so that the particle just moved into this slot gets its own step.
      continue;
    }
    p.velocity.y -= p.gravity * dt;
    // The clamp stops a long step from reversing the motion: drag 0.9 over 2 s gives -0.8, taken
    // as 0.
    p.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleEmitter::Tick(ParticleSystem& system, float dt, const glm::vec3& position, const glm::vec3& direction) {
  if (rate_ <= 0.0f) return;
  accumulator_ += dt * rate_;
  // The fraction carries over to the next tick: rate 10 and dt 0.25 add 2.5, so two bursts go out
  // and 0.5 remains.
  while (accumulator_ >= 1.0f) {
    accumulator_ -= 1.0f;
    system.Emit(settings_, position, direction);
  }
}

}  // namespace Engine::Render
