/*
 * Plain arithmetic on the arguments; the only thing changed is the armour count passed by
 * reference.
 */
#include "damage/DamageRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DamageRules {

float ScaleByHitBox(float damage, float multiplier) { return std::floor(damage * multiplier); }

int AbsorbByArmor(int& armorPoints, int fullDamage) {
  if (armorPoints <= 0) return fullDamage;
  // With 30 points, a hit of 50 leaves -20: the armour drops to 0 and 20 passes.
  const int rest = armorPoints - fullDamage;
  armorPoints = std::max(rest, 0);
  return rest > 0 ? 0 : -rest;
}

float OverlayAfterHit(float overlay, float maxHealth, float health, float frameTime, float damage) {
  return overlay + ((maxHealth - health) * frameTime * std::numbers::pi_v<float> + damage) * 0.2f;
}

}  // namespace DamageRules
