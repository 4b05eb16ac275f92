/*
 * Gathers the faults of the shipped weapon content as lines of text, carrying on past a fault so
 * that one run shows as many as possible. For each catalogue weapon it tries the camera-kick
 * asset, then the presets, and compares presets that could be read with the catalogue record. All
 * steps append to one list, and an empty list means that nothing was found. Just an unreadable
 * catalogue ends the run early, as there are then no weapons to go through.
 */
#include "weapons/WeaponPresetsCheck.h"

#include <optional>

#include "catalogue/CatalogueCheck.h"
#include "platform/audio/Clips.h"
#include "weapons/ProjectileTuning.h"

namespace Weapons {
namespace {

// Launchers count as firing, so they need a camera-kick preset too.
bool FiresBullets(GunType type) { return type != GunType::Knife && type != GunType::Grenade; }

// An empty name means no sound and passes. A bad one reads like
// "Weapons/Weapon_7.sounds.FireSound: no clip named 'x'".
void CheckSound(const std::string& where, const char* field, const std::string& clip,
                std::vector<std::string>& problems) {
  if (!clip.empty() && !Engine::Audio::Clips::Has(clip)) {
    problems.push_back(where + ".sounds." + field + ": no clip named '" + clip + "'");
  }
}

void CheckSounds(const std::string& where, const WeaponSounds& s, std::vector<std::string>& problems) {
  CheckSound(where, "TakeSound", s.TakeSound, problems);
  CheckSound(where, "FireSound", s.FireSound, problems);
  CheckSound(where, "DryFireSound", s.DryFireSound, problems);
  CheckSound(where, "ReloadSound", s.ReloadSound, problems);
  CheckSound(where, "ReloadSound2", s.ReloadSound2, problems);
  CheckSound(where, "ReloadSound3", s.ReloadSound3, problems);
}

void CheckByType(const std::string& where, const zn_GunInfo& w, const WeaponPresets& p,
                 std::vector<std::string>& problems) {
  switch (w.Type) {
    case GunType::Shotgun:
      if (p.pelletsPerShot != w.BulletsPerShot) {
        problems.push_back(where + ".pelletsPerShot: " + std::to_string(p.pelletsPerShot) +
                           " differs from the catalogue's BulletsPerShot " + std::to_string(w.BulletsPerShot));
      }
      break;
    case GunType::Sniper:
      // Equality is reported too: a block of 1.5 s with a FireRate of 1.5 leaves no moment to aim
      // before the next shot.
      if (p.semiReloadDuration >= w.FireRate) {
        problems.push_back(where + ".semiReloadDuration: the aim stays blocked past the next shot (FireRate " +
                           std::to_string(w.FireRate) + ")");
      }
      break;
    case GunType::Burst:
      // Counts one lag per round, the last included: 3 rounds at 0.5 s make 1.5 s, which passes
      // with a FireRate of 1.5 and is reported with 1.4.
      if (p.lagBetweenShots * static_cast<float>(p.roundsPerBurst) > w.FireRate) {
        problems.push_back(where + ".lagBetweenShots: a burst of " + std::to_string(p.roundsPerBurst) +
                           " outlasts the catalogue's FireRate");
      }
      break;
    case GunType::Grenade:
      // A quick throw lasts the throw animation; the release must come inside it.
      if (p.DelayFire > p.timings.grenadeFire) {
        problems.push_back(where + ".DelayFire: the grenade leaves the hand after the throw has ended");
      }
      break;
    default:
      break;
  }
  // Only tube-fed weapons keep a shell-by-shell reload; the gun forces the others to magazines.
  if (p.reloadPer == ReloadPer::Bullet && w.Type != GunType::Shotgun && w.Type != GunType::Sniper) {
    problems.push_back(where + ".reloadPer: Bullet is kept only by shotguns and sniper rifles");
  }
}

void CheckRecoilEffect(const zn_GunInfo& w, std::vector<std::string>& problems) {
  if (!FiresBullets(w.Type)) return;
  const std::string where = "WeaponData.allWeapons[" + std::to_string(w.id) + "].RecoilEffectData";
  if (w.RecoilEffectData.empty()) {
    problems.push_back(where + ": a weapon that fires needs a camera-kick preset");
    return;
  }
  // The record's member is the asset's name, while the type of the same name receives its content.
  // The values are dropped; the read serves to collect problems.
  RecoilEffectData effect;
  Catalogue::ReadShipped(w.RecoilEffectData, effect, problems);
}

}  // namespace

std::vector<std::string> CheckPresets(const zn_GunInfo& weapon, const WeaponPresets& presets) {
  std::vector<std::string> problems;
  const std::string where = WeaponPresets::AssetPath(weapon.id);
  CheckSounds(where, presets.sounds, problems);
  CheckByType(where, weapon, presets, problems);
  return problems;
}

std::vector<std::string> CheckShippedPresets() {
  std::vector<std::string> problems;
  WeaponData weapons;
  if (!Catalogue::ReadShipped(WeaponData::AssetName, weapons, problems)) return problems;
  for (const zn_GunInfo& weapon : weapons.allWeapons) {
    // Runs before the presets are read, so the `continue` below cannot hide a fault in the camera
    // kick.
    CheckRecoilEffect(weapon, problems);
    // A new object for each weapon, so that no value of the previous one carries over.
    WeaponPresets presets;
    // Presets that failed to read are not compared with the catalogue, which would add misleading
    // follow-up problems.
    if (!Catalogue::ReadShipped(WeaponPresets::AssetPath(weapon.id), presets, problems)) continue;
    for (std::string& problem : CheckPresets(weapon, presets)) problems.push_back(std::move(problem));
  }
  ProjectileTuning projectiles;
  Catalogue::ReadShipped(ProjectileTuning::AssetName, projectiles, problems);
  return problems;
}

}  // namespace Weapons
