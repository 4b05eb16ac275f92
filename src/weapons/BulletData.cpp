/*
 * Computes how much of a shot's damage is left at a given distance.
 */
#include "weapons/BulletData.h"

#include <cmath>

float BulletData::CalculateDamageReduce(float distance) const {
  if (distance < DAMAGE_DISTANCE_REDUCING_STEP) return 1.0f;
  return std::pow(distanceDamageReducing, distance / DAMAGE_DISTANCE_REDUCING_STEP);
}
