/*
 * Sets the bob and sway scales for aiming or the hip; a share of 1.5 becomes 1.
 */
#include "weapons/zn_WeaponBob.h"

#include <algorithm>

void zn_WeaponBob::SetAiming(bool aiming, float aimSwayShare) {
  isAiming = aiming;
  intensity = aiming ? kAimedIntensity : 1.0f;
  swaySmoothnessScale = aiming ? kAimedSwaySmoothness : 1.0f;
  swayAmountScale = aiming ? std::clamp(aimSwayShare, 0.0f, 1.0f) : 1.0f;
}
