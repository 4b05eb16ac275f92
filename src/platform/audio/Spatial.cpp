/*
 * Turns a source's settings and the listener's pose into a left and a right gain. Spatialize
 * weighs the flat values against distance and direction by spatialBlend, then sends the resulting
 * pan through PanGains. No state is kept between calls.
 */
#include "platform/audio/Spatial.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio {

float DistanceAttenuation(float distance, float minDistance, float maxDistance, Rolloff rolloff) {
  minDistance = std::max(minDistance, 0.01f);
  maxDistance = std::max(maxDistance, minDistance);
  // A distance that is not finite counts as maxDistance.
  const float d = std::clamp(std::isfinite(distance) ? distance : maxDistance, minDistance, maxDistance);
  if (rolloff == Rolloff::Linear) {
    if (maxDistance <= minDistance) return 1.0f;
    return 1.0f - (d - minDistance) / (maxDistance - minDistance);
  }
  return minDistance / d;
}

StereoGains PanGains(float pan) {
  pan = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265358979f;
  constexpr float kSqrt2 = 1.41421356237f;
  // At pan 0.5 the angle is 67.5 degrees: left is 0.54, and right would be 1.31 but is capped at
  // 1.
  return {std::min(1.0f, kSqrt2 * std::cos(angle)), std::min(1.0f, kSqrt2 * std::sin(angle))};
}

float PanOf(const Vector3& sourcePosition, const ListenerPose& listener) {
  const Vector3 local = glm::inverse(listener.rotation) * (sourcePosition - listener.position);
  const float length = glm::length(local);
  // Too short a vector has no usable direction; the negated test also catches NaN.
  if (!(length > 1e-4f)) return 0.0f;
  return std::clamp(local.x / length, -1.0f, 1.0f);
}

StereoGains Spatialize(const SpatialSettings& s, const Vector3& sourcePosition, const ListenerPose& listener) {
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  const float volume = std::clamp(s.volume, 0.0f, 1.0f);
  float gain = volume;
  float pan = s.panStereo;
  if (blend > 0.0f) {
    const float distance = glm::length(sourcePosition - listener.position);
    const float attenuation = DistanceAttenuation(distance, s.minDistance, s.maxDistance, s.rolloff);
    // The cosine of half the spread: 90 degrees keeps 0.71 of the pan, 180 none, and 360 flips it.
    const float spreadFactor = std::cos(std::clamp(s.spread, 0.0f, 360.0f) * 3.14159265358979f / 360.0f);
    gain = volume * (1.0f - blend + blend * attenuation);
    pan = (1.0f - blend) * s.panStereo + blend * PanOf(sourcePosition, listener) * spreadFactor;
  }
  const StereoGains pg = PanGains(pan);
  return {pg.left * gain, pg.right * gain};
}

}  // namespace Engine::Audio
