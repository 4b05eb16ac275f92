#pragma once
// Proof that the player's health and body assets load and hold together: every hit-box bone of the
// standard layout has a box.
#include <string>
#include <vector>

#include "damage/CharacterBodyLayout.h"

namespace Damage {

std::vector<std::string> CheckBodyLayout(const CharacterBodyLayout& layout);
// Reads the shipped assets afresh and checks them.
std::vector<std::string> CheckShippedPlayerAssets();

}  // namespace Damage
