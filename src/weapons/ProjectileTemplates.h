#pragma once
// The projectiles and what they leave, as object templates:
//   "Weapons/HandGrenade"     fused grenade, leaves "Weapons/Explosion"
//   "Weapons/Molotov"         bursts on impact, leaves "Weapons/Fire" (a burning zone)
//   "Weapons/SmokeGrenade"    fused, leaves "Weapons/Smoke" (a cloud)
//   "Weapons/LauncherGrenade" bursts on contact into the match pool "explosion"
//   "Weapons/Explosion", "Weapons/Fire", "Weapons/Smoke", "Weapons/Scorch" (a blast's mark),
//   "Weapons/BulletHole" (a bullet's mark on the static world)
// Every template comes back inactive: a physics body takes its pose when it is enabled, so the
// caller places the object first and then activates it.
#include <string_view>

#include "platform/core/Math.h"

namespace Weapons {

inline constexpr std::string_view kExplosionTemplate = "Weapons/Explosion";
inline constexpr std::string_view kExplosionPool = "explosion";
inline constexpr std::string_view kScorchTemplate = "Weapons/Scorch";
inline constexpr std::string_view kScorchPool = "scorch";
inline constexpr std::string_view kBulletHoleTemplate = "Weapons/BulletHole";
inline constexpr std::string_view kBulletHolePool = "decal";

void RegisterProjectileTemplates();
// Adds the match pools bursts and marks are taken from ("explosion", "scorch", "decal"), once per
// battle.
void EnsureProjectilePools();
// A blast's mark on the ground at `point`, facing along `normal`, from the match pool "scorch";
// nothing outside a battle.
void LeaveScorch(Engine::Vector3 point, Engine::Vector3 normal);
// A bullet's mark where it struck the static world; it goes back to its pool after a few seconds.
void LeaveBulletHole(Engine::Vector3 point, Engine::Vector3 normal);

}  // namespace Weapons
