#pragma once
// The object templates of the player's weapons: every catalogue weapon ("Weapons/Weapon_<id>"),
// the bullet ("Weapons/Bullet") and the projectiles with what they leave (ProjectileTemplates.h).
// They are registered with the battle scenes.
namespace Weapons {

void RegisterTemplates();

}  // namespace Weapons
