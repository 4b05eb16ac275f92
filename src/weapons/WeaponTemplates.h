#pragma once
// The object templates of the player's weapons: every catalogue weapon ("Weapons/Weapon_<id>"),
// the bullet ("Weapons/Bullet"), the thrown hand grenade ("Weapons/HandGrenade") and the launcher
// grenade ("Weapons/LauncherGrenade"). They are registered with the battle scenes.
//
// The two projectiles come back inactive: a physics body takes its pose when it is enabled, so the
// caller places the object first and then activates it.
namespace Weapons {

void RegisterTemplates();

}  // namespace Weapons
