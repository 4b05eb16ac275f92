#pragma once
// How the progression windows name a reward: its kind's localised name ("Weapon parts"), and the
// reward's own name for one item (the weapon's name for weapons and parts).
#include <string>

#include "catalogue/CatalogueTypes.h"

namespace Source::Scripts::UI::Windows {

// The localised name of the kind: the ItemType member name is the key ("WeaponPart").
std::string KindName(ItemType type);
// The localised name of the reward itself.
std::string RewardName(const RewardItem& reward);

}  // namespace Source::Scripts::UI::Windows
