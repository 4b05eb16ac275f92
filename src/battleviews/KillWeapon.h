#pragma once
// What made a kill, as the battle's views name and picture it: a catalogue weapon by its id, or one
// of the kill feed's special causes (fire, a blast, a fall, the knife), named by a negative id
// (-1 - the cause's index in zn_KillFeed::kCustomIcons) or, for a fall, by WeaponData::FallDamageID.
#include <optional>
#include <string>

#include "weapons/WeaponLook.h"

namespace Engine::UI {
class Node;
}

namespace Source::Scripts::UI {

struct KillWeapon {
  std::string name;                // localized, as the catalogue or the cause's text writes it
  std::optional<WeaponLook> look;  // what its picture shows; none for fire and falls
};

KillWeapon KillWeaponOf(int gunID);

// Shows the picture of `weapon` in `icon` (its children replaced) and returns true; hides `icon`
// and returns false when the weapon has no picture.
bool ShowKillWeapon(Engine::UI::Node& icon, const KillWeapon& weapon);

}  // namespace Source::Scripts::UI
