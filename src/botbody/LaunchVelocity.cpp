/*
 * Solves |d/t - gravity·t/2| = speed for the flight time t, a quadratic in t²; a negative k means
 * no real solution, hence the lob.
 */
#include "botbody/LaunchVelocity.h"

#include <cmath>

namespace {
constexpr float kLobRise = 0.7f;
}

Engine::Vector3 LaunchVelocity(Engine::Vector3 origin, Engine::Vector3 target, float speed, Engine::Vector3 gravity) {
  const Engine::Vector3 d = target - origin;
  const float g2 = glm::dot(gravity, gravity);
  const float b = speed * speed + glm::dot(d, gravity);
  const float k = b * b - g2 * glm::dot(d, d);
  if (k >= 0.0f && g2 > 0.0f) {
    // The longer of the two flight times is the higher arc.
    const float time = std::sqrt(2.0f * (b + std::sqrt(k)) / g2);
    // A negative b makes the root NaN or zero, which fails this test and also ends in the lob.
    if (time > 1e-5f) return d / time - gravity * time * 0.5f;
  }
  Engine::Vector3 flat(d.x, 0.0f, d.z);
  const float length = glm::length(flat);
  flat = length > 0.00001f ? flat / length : Engine::Vector3(0.0f);
  return {flat.x * speed, kLobRise * speed, flat.z * speed};
}
