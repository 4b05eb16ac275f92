#pragma once
// How the weapon holder follows the player's steps and lags behind the look. The movement
// controller moves the holder by the steps (the bob) and against the look (the sway) and reads
// its strengths here; the drawn gun steadies them while it aims, so the sights hold still on the
// view axis, and gives them back at the hip. Sits on the weapon holder.
#include "platform/core/Component.h"

class zn_WeaponBob : public Engine::Component {
 public:
  static constexpr float kAimedIntensity = 0.01f;
  static constexpr float kAimedSwaySmoothness = 2.5f;

  float intensity = 1.0f;            // scale of the step bob: 1 at the hip
  float swaySmoothnessScale = 1.0f;  // how much faster the sway settles (× the movement's smoothing)
  float swayAmountScale = 1.0f;      // share of the movement's sway kept
  bool isAiming = false;

  // Aimed: the bob at kAimedIntensity, the sway settling kAimedSwaySmoothness times as fast and
  // kept at `aimSwayShare` (0..1) of the hip sway. Not aimed: everything back at 1.
  void SetAiming(bool aiming, float aimSwayShare);
};
