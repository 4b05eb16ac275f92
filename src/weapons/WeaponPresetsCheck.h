#pragma once
// Proof that every catalogue weapon has sound presets: its "Weapons/Weapon_<id>" asset reads, the
// camera-kick preset its catalogue record names exists, the sounds it names are clips the game
// has, and the values suit the weapon's type (a shotgun fires pellets, a burst fits between two
// bursts, a sniper's aim block ends before its next shot).
#include <string>
#include <vector>

#include "catalogue/WeaponData.h"
#include "weapons/WeaponPresets.h"

namespace Weapons {

// Problems of one weapon's presets against its catalogue record, each naming the asset and field.
std::vector<std::string> CheckPresets(const zn_GunInfo& weapon, const WeaponPresets& presets);
// Reads the shipped catalogue, every weapon's preset assets and the projectiles' tuning afresh and
// checks them all.
std::vector<std::string> CheckShippedPresets();

}  // namespace Weapons
