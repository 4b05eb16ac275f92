/*
 * Supplies the look of a weapon from the content table, with a fallback that always yields
 * something drawable. The ReadFields overloads name the JSON fields and their limits, and FromJson
 * fills a table through the catalogue reader. For indexes that table by weapon id, and builds a
 * plain look from FormOf when it can't.
 */
#include "weapons/WeaponLook.h"

#include <memory>
#include <set>

#include "catalogue/ContentReader.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

using Catalogue::Between;
using Catalogue::FieldReader;

// The lower limit on `bulk` matters beyond looks: the model builder divides the sight rise by it.
void ReadFields(FieldReader& r, WeaponLook& out) {
  r.Required("form", out.form);
  r.Optional("body", out.body, Between(0, 1));
  r.Optional("metal", out.metal, Between(0, 1));
  r.Optional("accent", out.accent, Between(0, 1));
  r.Optional("length", out.length, Between(0.6, 1.6));
  r.Optional("bulk", out.bulk, Between(0.6, 1.6));
}

void ReadFields(FieldReader& r, WeaponLooks& out) { r.Required("weapons", out.weapons); }

namespace {
// Weapons already reported as looking like their type, so a broken entry is logged once.
Engine::StaticState<std::set<int>> g_reported("WeaponLooks.reported");
}  // namespace

WeaponForm WeaponLook::FormOf(GunType type) {
  switch (type) {
    case GunType::Shotgun: return WeaponForm::Shotgun;
    case GunType::Machinegun: return WeaponForm::MachineGun;
    case GunType::Sniper: return WeaponForm::Sniper;
    case GunType::Pistol: return WeaponForm::Pistol;
    case GunType::Grenade: return WeaponForm::Grenade;
    case GunType::Knife: return WeaponForm::Knife;
    case GunType::Launcher: return WeaponForm::Launcher;
    // Burst weapons share the rifle form below, as does any value outside the enumerators.
    case GunType::Burst: break;
  }
  return WeaponForm::Rifle;
}

bool WeaponLooks::FromJson(const nlohmann::json& json, WeaponLooks& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

WeaponLook WeaponLooks::For(int gunId, GunType type) {
  const auto looks = Engine::Resources::Load<WeaponLooks>(kAsset);
  if (looks && gunId >= 0 && static_cast<std::size_t>(gunId) < looks->weapons.size()) {
    // Returned by value, so the caller's look doesn't depend on the loaded table.
    return looks->weapons[static_cast<std::size_t>(gunId)];
  }
  // insert reports true only for an id not yet in the set, so repeated calls for one weapon log
  // once, whatever type they pass.
  if (g_reported->insert(gunId).second) {
    FDebug::LogError("[WeaponLooks::For] weapon {0} has no look in {1}; it shows the plain form of its type", gunId,
                     kAsset);
  }
  // Colours and proportions keep the struct's defaults; only the form depends on the type.
  WeaponLook plain;
  plain.form = WeaponLook::FormOf(type);
  return plain;
}
