/*
 * Renders the weapon catalogue as fixed-width text, one line at a time through Line. The level
 * titles and the level values use the same column widths, so a change to one format needs the same
 * change in the other.
 */
#include "catalogue/WeaponTable.h"

#include <cstdio>

namespace Catalogue {
namespace {

// Text beyond 255 characters is cut, but the line break is added afterwards and so survives.
// Arguments reach a C format unchecked: strings must come as char pointers, and each type must
// match its placeholder.
template <class... Args>
std::string Line(const char* format, Args... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return std::string(buffer) + "\n";
}

// The order decides: a reward weapon shows its source even when it has no slot or has a price.
std::string Origin(const zn_GunInfo& w) {
  if (w.isFromBattlePass && w.isFromDailyReward) return "battle pass, daily reward";
  if (w.isFromBattlePass) return "battle pass";
  if (w.isFromDailyReward) return "daily reward";
  if (w.slot == GunSlot::None) return "special";
  return "shop " + std::to_string(w.Price());
}

}  // namespace

std::string FormatWeaponTable(const WeaponData& weapons) {
  std::string out;
  for (const zn_GunInfo& w : weapons.allWeapons) {
    out += Line("%3d %-10s %-10s %-9s tier %d  %-26s fire %.3f s  range %d", w.id, w.Name.c_str(),
                std::string(Engine::EnumName(w.Type)).c_str(), std::string(Engine::EnumName(w.slot)).c_str(),
                w.defaultTierNumber, Origin(w).c_str(), static_cast<double>(w.FireRate), w.Range);
    out += Line("      %4s %6s %7s %8s %5s %5s %6s %7s", "tier", "damage", "reload", "accuracy", "head", "mag",
                "parts", "coins");
    for (std::size_t i = 0; i < w.upgrades.size(); ++i) {
      const GunUpgradeParameters& u = w.upgrades[i];
      // Level indexes become tiers here: with a first tier of 2, levels 0, 1 and 2 print as 2, 3
      // and 4.
      out += Line("      %4d %6d %7.2f %8.1f %5.2f %5d %6d %7d", w.defaultTierNumber + static_cast<int>(i), u.Damage,
                  static_cast<double>(u.ReloadTime), static_cast<double>(u.Accuracy),
                  static_cast<double>(u.headDamageCoef), u.bulletsPerClip, u.partsForUpgradeCount, u.priceForUpgrade);
    }
  }
  if (weapons.allWeapons.empty()) out = "(no weapons)\n";
  return out;
}

}  // namespace Catalogue
