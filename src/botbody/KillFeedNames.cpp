/*
 * Converts between kill feed ids and weapon names in both directions, with negative ids standing
 * for special icons.
 */
#include "botbody/KillFeedNames.h"

#include "catalogue/WeaponData.h"
#include "match/zn_KillFeed.h"
#include "weapons/zn_ExplosionDamage.h"

namespace KillFeedNames {

namespace {
constexpr std::string_view kExplosionIcon = "Explosion";
}

std::string WeaponNameOf(int gunId) {
  if (gunId >= 0) return WeaponData::GetWeapon(gunId).Name;
  // Its own inverse: id -3 gives icon 2, and GunIdOf turns index 2 back into -3.
  const int icon = -1 - gunId;
  if (icon >= static_cast<int>(std::size(zn_KillFeed::kCustomIcons))) return WeaponData::GetWeapon(gunId).Name;
  return std::string(kIconPrefix) + std::string(zn_KillFeed::kCustomIcons[icon]);
}

int GunIdOf(std::string_view weaponName) {
  const int id = WeaponData::GetWeaponID(weaponName);
  // A catalogue match wins unless the name carries the prefix, which always sends it to the icons.
  if (id >= 0 && !weaponName.starts_with(kIconPrefix)) return id;
  std::string_view icon = weaponName;
  if (icon.starts_with(kIconPrefix)) icon.remove_prefix(kIconPrefix.size());
  // The size check keeps a lone bracket from being cut.
  if (icon.size() >= 2 && icon.front() == '[' && icon.back() == ']') icon = icon.substr(1, icon.size() - 2);
  // A blast that names no weapon (a bot's hand grenade) goes by the explosions' default name.
  if (icon == zn_ExplosionDamage::kDefaultWeaponName) icon = kExplosionIcon;
  const int index = zn_KillFeed::GetCustomIconIndex(icon);
  return index >= 0 ? -1 - index : 0;
}

}  // namespace KillFeedNames
