#pragma once
// Proof that the bots' body content holds together: the template loads, its body layout loads and
// has a box for every hit box and for every bone the animation moves, and every weapon a tier
// hands a bot has a model placement (BotWeapon/P_BotWeapon_<id>), and every placement shipped reads.
#include <string>
#include <vector>

#include "botbody/BotTemplate.h"
#include "catalogue/BotTiers.h"
#include "damage/CharacterBodyLayout.h"

namespace BotBodyContent {

std::vector<std::string> CheckTemplate(const BotTemplate& look, const CharacterBodyLayout& layout);
// Reads the shipped assets afresh and checks them against the shipped tiers.
std::vector<std::string> CheckShipped();

}  // namespace BotBodyContent
