#pragma once
// From a source's settings and the listener's pose to the left/right gains the mixer uses.
// World axes as everywhere: +X right, +Y up, +Z forward, metres.
#include "platform/core/Math.h"

namespace Engine::Audio {

enum class Rolloff {
  Logarithmic,  // gain = minDistance / distance, held at 1 inside minDistance and flat beyond maxDistance
  Linear,       // 1 at minDistance falling in a straight line to 0 at maxDistance
};

struct ListenerPose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct SpatialSettings {
  float volume = 1.0f;        // [0, 1]
  float panStereo = 0.0f;     // -1 left … +1 right; used by the flat (2D) part
  float spatialBlend = 0.0f;  // 0 flat, 1 fully positional
  float spread = 0.0f;        // degrees [0, 360]: 0 a point, 180 no direction, 360 mirrored
  float minDistance = 1.0f;   // metres, > 0
  float maxDistance = 500.0f; // metres, >= minDistance
  Rolloff rolloff = Rolloff::Logarithmic;
};

struct StereoGains {
  float left = 1.0f;
  float right = 1.0f;
};

float DistanceAttenuation(float distance, float minDistance, float maxDistance, Rolloff rolloff);
// Centre gives unity on both sides; moving off centre lowers the far side along a constant-power
// curve (the near side is capped at unity, so panning never boosts). pan is clamped to [-1, 1].
StereoGains PanGains(float pan);
// Pan of a point as heard by the listener: +1 straight to its right, -1 to its left, 0 ahead,
// behind, above or at the listener.
float PanOf(const Vector3& sourcePosition, const ListenerPose& listener);
StereoGains Spatialize(const SpatialSettings& settings, const Vector3& sourcePosition, const ListenerPose& listener);

}  // namespace Engine::Audio
