#include "battleviews/KillWeapon.h"

#include <iterator>

#include "catalogue/WeaponData.h"
#include "localization/LocalizationController.h"
#include "match/zn_KillFeed.h"
#include "platform/ui/Node.h"
#include "weaponicon/WeaponIcon.h"

namespace Source::Scripts::UI {

namespace {

using Tavrin::Localization::LocalizationController;

struct Cause {
  const char* key;
  std::optional<WeaponForm> form;  // the picture of a cause that has one
};
// In the order of zn_KillFeed::kCustomIcons: fire, a blast, a fall, the knife.
constexpr Cause kCauses[] = {{"ui.killcause.burn", std::nullopt},
                             {"ui.killcause.explosion", WeaponForm::Grenade},
                             {"ui.killcause.fall", std::nullopt},
                             {"ui.killcause.knife", WeaponForm::Knife}};
static_assert(std::size(kCauses) == std::size(zn_KillFeed::kCustomIcons));
constexpr int kFallCause = 2;

// The cause a kill id names, or -1 for a catalogue weapon.
int CauseOf(int gunID) {
  if (gunID == WeaponData::FallDamageID) return kFallCause;
  if (gunID >= 0) return -1;
  const int cause = -gunID - 1;
  // An id beyond the known causes is read as the catalogue's, which answers with its first weapon.
  return cause < static_cast<int>(std::size(kCauses)) ? cause : -1;
}

}  // namespace

KillWeapon KillWeaponOf(int gunID) {
  KillWeapon weapon;
  if (const int cause = CauseOf(gunID); cause >= 0) {
    weapon.name = LocalizationController::Get(kCauses[cause].key);
    if (kCauses[cause].form) {
      weapon.look.emplace();
      weapon.look->form = *kCauses[cause].form;
    }
    return weapon;
  }
  const zn_GunInfo& info = WeaponData::GetWeapon(gunID);
  weapon.name = LocalizationController::Get(info.Name);
  weapon.look = WeaponLooks::For(info.id, info.Type);
  return weapon;
}

bool ShowKillWeapon(Engine::UI::Node& icon, const KillWeapon& weapon) {
  icon.SetActive(weapon.look.has_value());
  if (!weapon.look) return false;
  BuildWeaponIcon(icon, *weapon.look);
  return true;
}

}  // namespace Source::Scripts::UI
