#pragma once
// The arithmetic of damage to a player, apart from the components that apply it: the hit box's
// multiplier, the armour's absorption and the red overlay's growth. The rounding order is fixed:
// a bullet's damage is rounded up after its distance fall-off (by the bullet), rounded down after
// the body-part multiplier (here), and armour works in whole points.
namespace DamageRules {

// ⌊damage × multiplier⌋.
float ScaleByHitBox(float damage, float multiplier);

// Armour of `armorPoints` takes a hit of `fullDamage` whole points: the points go down by the hit
// (not below 0) and only the excess passes; when the armour is exactly used up nothing passes.
// Without armour left the hit passes whole. Returns the damage that passes.
int AbsorbByArmor(int& armorPoints, int fullDamage);

// The red overlay's strength after a hit of `damage` points on a player of `health` out of
// `maxHealth`, `frameTime` seconds into the frame: the more hurt, the stronger.
float OverlayAfterHit(float overlay, float maxHealth, float health, float frameTime, float damage);

}  // namespace DamageRules
