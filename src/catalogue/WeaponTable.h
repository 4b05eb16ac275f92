#pragma once
// A plain-text table of the weapon catalogue with every level, for content authors.
#include <string>

#include "catalogue/WeaponData.h"

namespace Catalogue {

// One block per weapon: a header line (id, name, type, slot, first tier, where it comes from, fire
// rate, range) and one line per level (tier, damage, reload, accuracy, head factor, magazine, parts
// and coins to reach it).
std::string FormatWeaponTable(const WeaponData& weapons);

}  // namespace Catalogue
