/*
 * Reads a weapon's tuning from JSON and answers lookups of it by weapon id. A ReadFields overload
 * per struct names the members, their bounds and the checks between members; the overload for
 * WeaponPresets takes in the smaller structs as nested values, and the FromJson functions start a
 * read through Catalogue::ReadAsset. WeaponPresets::For loads an asset on the first request for an
 * id and keeps the answer in a shared cache, filling in a default-constructed object when the load
 * yields nothing. Callers therefore get a usable reference either way, without testing for
 * failure.
 */
#include "weapons/WeaponPresets.h"

#include <map>
#include <memory>

#include "catalogue/ContentReader.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

using Catalogue::AtLeast;
using Catalogue::Between;
using Catalogue::Bounds;
using Catalogue::FieldReader;

namespace {
// A strictly positive number: speeds and durations that divide.
const Bounds kPositive{.min = 1e-4};
}  // namespace

// The bounds look at one member at a time, so the order of the two ends needs its own check once
// both are read.
void ReadFields(FieldReader& r, SpreadPresent& out) {
  r.Required("spreadMinMax", out.spreadMinMax, AtLeast(0));
  r.Optional("spreadAimMultiplier", out.spreadAimMultiplier, AtLeast(0));
  r.Optional("spreadPerSecond", out.spreadPerSecond, AtLeast(0));
  r.Optional("decreaseSpreadPerSec", out.decreaseSpreadPerSec, AtLeast(0));
  // Equal ends pass: 0.5 to 0.5 is accepted, while 3 to 0.5 is refused.
  if (out.spreadMinMax.x > out.spreadMinMax.y) r.Fail("spreadMinMax", "lowest spread is above the highest");
}

// Neither number is bounded, because a recoil key uses time as yaw and value as pitch, and both
// may be negative.
void ReadFields(FieldReader& r, CurveKey& out) {
  r.Required("time", out.time);
  r.Required("value", out.value);
}

void ReadFields(FieldReader& r, RecoilPresent& out) {
  r.Optional("verticalRecoil", out.verticalRecoil);
  r.Optional("horizontalRecoil", out.horizontalRecoil);
  r.Optional("recoilSpeed", out.recoilSpeed, kPositive);
  r.Optional("automaticallyComeBack", out.automaticallyComeBack);
  r.Optional("isCurve", out.isCurve);
  r.Optional("recoilCurve", out.recoilCurve);
  // Must come after both members are read, since it weighs one against the other. Without isCurve
  // an empty list is fine, and keys that are present anyway raise no complaint.
  if (out.isCurve && out.recoilCurve.empty()) r.Fail("recoilCurve", "a curve preset needs at least one key");
}

// The kick angles carry no bounds because they are signed; the default yaw runs from -15 to 15.
// What is checked is that each minimum does not exceed its maximum, so equal ends give a fixed
// kick and still pass.
void ReadFields(FieldReader& r, RecoilEffectData& out) {
  r.Required("ViewKickTime", out.ViewKickTime, kPositive);
  r.Required("ViewKickMinPitch", out.ViewKickMinPitch);
  r.Required("ViewKickMaxPitch", out.ViewKickMaxPitch);
  r.Required("ViewKickMinYaw", out.ViewKickMinYaw);
  r.Required("ViewKickMaxYaw", out.ViewKickMaxYaw);
  r.Optional("ViewKickMaxSqrMagnitude", out.ViewKickMaxSqrMagnitude, AtLeast(0));
  r.Optional("ScopeFactor", out.ScopeFactor, AtLeast(0));
  r.Optional("CenterSpeedBetweenFireRate", out.CenterSpeedBetweenFireRate, kPositive);
  r.Optional("CenterSpeedAfterFireRate", out.CenterSpeedAfterFireRate, kPositive);
  if (out.ViewKickMinPitch > out.ViewKickMaxPitch) r.Fail("ViewKickMinPitch", "is above ViewKickMaxPitch");
  if (out.ViewKickMinYaw > out.ViewKickMaxYaw) r.Fail("ViewKickMinYaw", "is above ViewKickMaxYaw");
}

void ReadFields(FieldReader& r, HandsShakerData& out) {
  // A speed of 0 would make the move last forever.
  r.Optional("ForwardSpeed", out.ForwardSpeed, kPositive);
  r.Optional("BackwardSpeed", out.BackwardSpeed, kPositive);
  r.Optional("NormalOffset", out.NormalOffset);
  r.Optional("ScopeOffset", out.ScopeOffset);
}

void ReadFields(FieldReader& r, ShakerPresent& out) {
  r.Optional("Duration", out.Duration, AtLeast(0));
  r.Optional("amplitude", out.amplitude, AtLeast(0));
  r.Optional("frequency", out.frequency, AtLeast(0));
  r.Optional("octaves", out.octaves, Between(1, 8));
  r.Optional("persistance", out.persistance, AtLeast(0));
  r.Optional("lacunarity", out.lacunarity, AtLeast(0));
  r.Optional("burstFrequency", out.burstFrequency, AtLeast(0));
  r.Optional("burstContrast", out.burstContrast, AtLeast(0));
  r.Optional("fadeInTime", out.fadeInTime, AtLeast(0));
  r.Optional("aimMultiplier", out.aimMultiplier, AtLeast(0));
  r.Optional("currentTime", out.currentTime, AtLeast(0));
  r.Optional("influence", out.influence, AtLeast(0));
  r.Optional("starting", out.starting);
}

// Zero is accepted for these steps, unlike the speeds bound by kPositive, so code that divides by
// one of these lengths has to handle 0 itself.
void ReadFields(FieldReader& r, WeaponTimings& out) {
  r.Required("draw", out.draw, AtLeast(0));
  r.Required("hide", out.hide, AtLeast(0));
  r.Optional("fire", out.fire, AtLeast(0));
  r.Optional("knife", out.knife, AtLeast(0));
  r.Optional("grenadeFire", out.grenadeFire, AtLeast(0));
  r.Optional("startReload", out.startReload, AtLeast(0));
  r.Optional("shellInsert", out.shellInsert, AtLeast(0));
  r.Optional("endReload", out.endReload, AtLeast(0));
}

void ReadFields(FieldReader& r, WeaponSounds& out) {
  r.Optional("TakeSound", out.TakeSound);
  // Required but not bound to be non-empty: an asset has to state its choice, and an empty name is
  // the way to ask for the shot sound of the weapon's type.
  r.Required("FireSound", out.FireSound);
  r.Optional("DryFireSound", out.DryFireSound);
  r.Optional("ReloadSound", out.ReloadSound);
  r.Optional("ReloadSound2", out.ReloadSound2);
  r.Optional("ReloadSound3", out.ReloadSound3);
  r.Optional("SoundReloadByAnim", out.SoundReloadByAnim);
}

void ReadFields(FieldReader& r, ThrownProjectile& out) {
  r.Optional("TimeToExploit", out.TimeToExploit, Between(0, 30));
  r.Optional("explosionRadius", out.explosionRadius, kPositive);
}

void ReadFields(FieldReader& r, LauncherSettings& out) {
  r.Optional("explosionRadious", out.explosionRadious, kPositive);
  r.Optional("bulletInstanceMethod", out.bulletInstanceMethod);
}

// The three required groups hold required members of their own, such as draw and hide in the
// timings. The remaining groups are optional as a whole, yet their members still go through the
// bounds of their own overload when the group is given.
void ReadFields(FieldReader& r, WeaponPresets& out) {
  r.Optional("reloadPer", out.reloadPer);
  r.Optional("AutoReload", out.AutoReload);
  r.Optional("canBeTakenWhenIsEmpty", out.canBeTakenWhenIsEmpty);
  r.Optional("m_AllowQuickFire", out.m_AllowQuickFire);
  r.Optional("pelletsPerShot", out.pelletsPerShot, Between(0, 64));
  // At least 1, whereas pelletsPerShot above may be 0, which still fires one pellet.
  r.Optional("roundsPerBurst", out.roundsPerBurst, Between(1, 64));
  r.Optional("lagBetweenShots", out.lagBetweenShots, AtLeast(0));
  r.Optional("delayForSecondFireSound", out.delayForSecondFireSound, AtLeast(0));
  r.Optional("semiReloadDuration", out.semiReloadDuration, AtLeast(0));
  r.Optional("DelayFire", out.DelayFire, AtLeast(0));
  r.Optional("ThrowByAnimation", out.ThrowByAnimation);
  r.Optional("useHandsShaker", out.useHandsShaker);
  r.Optional("BulletName", out.BulletName, Catalogue::NonEmpty());
  r.Optional("bulletSpeed", out.bulletSpeed, kPositive);
  r.Optional("impactForce", out.impactForce, AtLeast(0));
  // A perspective view breaks down at 0 and at 180 degrees, so both fields of view stay between 1
  // and 179.
  r.Optional("aimZoom", out.aimZoom, Between(1, 179));
  r.Optional("weaponCameraAimFOV", out.weaponCameraAimFOV, Between(1, 179));
  r.Optional("useSmooth", out.useSmooth);
  r.Optional("AimSmooth", out.AimSmooth, AtLeast(0));
  // Left unbounded because it is an offset whose parts may be negative; the default has x at
  // -0.12.
  r.Optional("AimPosition", out.AimPosition);
  r.Optional("AimSwayAmount", out.AimSwayAmount, Between(0, 1));
  r.Optional("BlockAimFoV", out.BlockAimFoV);
  r.Optional("CrossHairScale", out.CrossHairScale, AtLeast(0));
  r.Optional("ShotSoundVolume", out.ShotSoundVolume, Between(0, 1));
  r.Required("spreadPresent", out.spreadPresent);
  r.Required("timings", out.timings);
  r.Required("sounds", out.sounds);
  r.Optional("recoil", out.recoil);
  r.Optional("handsShaker", out.handsShaker);
  r.Optional("shotShake", out.shotShake);
  r.Optional("grenade", out.grenade);
  r.Optional("launcher", out.launcher);
}

// The camera kick is an asset of its own, apart from the recoil group inside WeaponPresets, which
// is a different struct.
bool RecoilEffectData::FromJson(const nlohmann::json& json, RecoilEffectData& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

bool WeaponPresets::FromJson(const nlohmann::json& json, WeaponPresets& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

// Id 7 gives "Weapons/Weapon_7". The preset check builds its problem labels from the same path, so
// a change here moves both.
std::string WeaponPresets::AssetPath(int gunId) { return "Weapons/Weapon_" + std::to_string(gunId); }

namespace {

// Presets already answered, by weapon id: a broken asset is reported once, not on every draw.
struct PresetCache {
  // Holds the defaults of failed weapons as well as loaded presets, so a filled slot does not
  // prove that the asset was read.
  std::map<int, std::shared_ptr<const WeaponPresets>> byWeapon;
};
// Kept as registered static state so that a simulated restart can clear it; a reference obtained
// from For must not be kept across that.
Engine::StaticState<PresetCache> g_presets("WeaponPresets");

}  // namespace

// Indexing the map inserts an empty slot for a new id, and `slot` refers to that entry, so
// assigning to it fills the cache. References into a std::map survive later insertions, and the
// shared pointer keeps the presets alive, so the result stays valid while other weapons are added.
const WeaponPresets& WeaponPresets::For(int gunId) {
  auto& slot = g_presets->byWeapon[gunId];
  if (!slot) {
    slot = Engine::Resources::Load<WeaponPresets>(AssetPath(gunId));
    if (!slot) {
      FDebug::LogError("[WeaponPresets::For] weapon {0} has no usable presets ({1}); it plays with safe defaults",
                       gunId, AssetPath(gunId));
      // Storing the defaults is what stops the next call from loading and logging again for this
      // id.
      slot = std::make_shared<const WeaponPresets>();
    }
  }
  return *slot;
}

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when a GunType is added. The last return serves values outside the enumerators.
std::string_view DefaultShotSound(GunType type) {
  switch (type) {
    case GunType::Shotgun: return "shot_shotgun";
    case GunType::Machinegun: return "shot_auto";
    case GunType::Sniper: return "shot_sniper";
    case GunType::Pistol: return "shot_pistol";
    case GunType::Burst: return "shot_burst";
    case GunType::Grenade: return "grenade_throw";
    case GunType::Knife: return "knife_swing";
    case GunType::Launcher: return "launcher_thump";
  }
  return "shot_pistol";
}
