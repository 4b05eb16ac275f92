#pragma once
// The tuning of each first-person weapon that the catalogue does not hold: how it spreads, reloads,
// aims, bursts, how long its draw, hide, fire and reload steps take, which sounds it plays, how fast
// its bullets fly, and the recoil, hand-shake and camera-shake presets the weapon feel reads.
//
// One asset per catalogue weapon, "Weapons/Weapon_<id>" (the weapon template's own path), read
// member by member. A weapon whose asset is missing or refused is logged once and plays with the
// safe defaults below, so a content fault never takes a weapon out of the game.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/CatalogueTypes.h"
#include "match/ShakerPresent.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace Catalogue {
class FieldReader;
}

// How a weapon refills: the whole magazine at once, or shell by shell (shotguns, sniper rifles).
enum class ReloadPer : int { Bullet = 0, Magazine = 1 };

// How a launcher makes its projectile: taken from the named pool, or created anew.
enum class BulletInstanceMethod : int { Pooled = 0, Instanced = 1 };

template <>
struct Engine::EnumMembers<ReloadPer> {
  static constexpr std::pair<ReloadPer, std::string_view> list[] = {{ReloadPer::Bullet, "Bullet"},
                                                                    {ReloadPer::Magazine, "Magazine"}};
};

template <>
struct Engine::EnumMembers<BulletInstanceMethod> {
  static constexpr std::pair<BulletInstanceMethod, std::string_view> list[] = {
      {BulletInstanceMethod::Pooled, "Pooled"}, {BulletInstanceMethod::Instanced, "Instanced"}};
};

// Spread of a weapon. The bullet's sideways drift per second is spread × a random factor within
// ±(upper end of the range), against a forward speed of bulletSpeed. Both per-frame amounts apply
// once per frame, not scaled by frame time.
struct SpreadPresent {
  Engine::Vector2 spreadMinMax{0.5f, 3.0f};  // lowest and highest spread, ≥ 0, min ≤ max
  float spreadAimMultiplier = 0.3f;          // both ends of the range while aiming, ≥ 0
  float spreadPerSecond = 0.08f;             // added on every frame of firing, ≥ 0
  float decreaseSpreadPerSec = 0.05f;        // removed on every frame without firing, ≥ 0
};

// One key of a curve: `time` along it, `value` at that point.
struct CurveKey {
  float time = 0;
  float value = 0;
};

// The view recoil of the camera rig while the weapon fires (read by the recoil pivot).
struct RecoilPresent {
  float verticalRecoil = 1.5f;    // degrees
  float horizontalRecoil = 0.3f;  // degrees
  float recoilSpeed = 8.0f;       // blend per second (per step for curves)
  bool automaticallyComeBack = true;
  bool isCurve = false;
  std::vector<CurveKey> recoilCurve;  // key time = yaw, value = pitch (degrees); ≥ 1 key with isCurve
};

// The camera kick of one shot. Kick ranges are in minutes of angle.
struct RecoilEffectData {
  float ViewKickTime = 0.08f;  // seconds, > 0
  float ViewKickMinPitch = 20;
  float ViewKickMaxPitch = 40;
  float ViewKickMinYaw = -15;
  float ViewKickMaxYaw = 15;
  float ViewKickMaxSqrMagnitude = 9;  // degrees², limit of the accumulated climb
  float ScopeFactor = 0.5f;           // kick multiplier while aiming
  float CenterSpeedBetweenFireRate = 5;
  float CenterSpeedAfterFireRate = 3;

  // Reads a standalone preset asset ("Weapons/RecoilEffects/Rifle").
  static bool FromJson(const nlohmann::json& json, RecoilEffectData& out, std::string& error);
};

// The hands pushed back along their forward axis after a shot.
struct HandsShakerData {
  float ForwardSpeed = 20;   // 1 ÷ seconds, > 0
  float BackwardSpeed = 6;   // 1 ÷ seconds, > 0
  float NormalOffset = -0.05f;
  float ScopeOffset = -0.02f;
};

// Seconds each step of the weapon takes. The reload of a magazine lasts the level's ReloadTime.
struct WeaponTimings {
  float draw = 0.5f;          // taking the weapon out
  float hide = 0.35f;         // putting it away
  float fire = 0.12f;         // one shot's animation
  float knife = 0.5f;         // one swing
  float grenadeFire = 1.0f;   // a whole throw, from pulling the pin
  float startReload = 0.4f;   // shell by shell: opening
  float shellInsert = 0.5f;   // shell by shell: each shell
  float endReload = 0.4f;     // shell by shell: closing
};

// Clip names (docs/audio.md); empty means none.
struct WeaponSounds {
  std::string TakeSound = "weapon_draw";
  std::string FireSound;  // empty: the shot sound of the weapon's type
  std::string DryFireSound = "dry_fire";
  std::string ReloadSound = "reload_mag_out";
  std::string ReloadSound2 = "reload_mag_in";
  std::string ReloadSound3 = "reload_bolt";
  bool SoundReloadByAnim = false;  // the animation plays the reload sounds, not the gun
};

// The thrown projectile of a hand grenade (it leaves the hand at the weapon's bulletSpeed).
struct ThrownProjectile {
  int TimeToExploit = 3;       // fuse in whole seconds (1 or less bursts after one second)
  float explosionRadius = 8;   // world units, > 0
};

// The launcher logic bound to launcher weapons.
struct LauncherSettings {
  float explosionRadious = 6;  // world units, > 0
  BulletInstanceMethod bulletInstanceMethod = BulletInstanceMethod::Instanced;
};

// Everything above for one weapon. Defaults are the safe ones a weapon plays with when its asset
// is missing or broken.
struct WeaponPresets {
  ReloadPer reloadPer = ReloadPer::Magazine;  // kept only by shotguns and sniper rifles
  bool AutoReload = true;
  bool canBeTakenWhenIsEmpty = true;
  bool m_AllowQuickFire = true;
  int pelletsPerShot = 10;        // shotgun pellets per shot (0 still fires one)
  int roundsPerBurst = 3;
  float lagBetweenShots = 0.5f;   // seconds between the bullets of a burst
  float delayForSecondFireSound = 0.45f;  // pump or bolt after a shotgun or sniper shot
  float semiReloadDuration = 0;   // seconds aiming stays blocked after a sniper shot
  float DelayFire = 0.85f;        // grenade: seconds from the throw start to the release
  bool ThrowByAnimation = false;
  bool useHandsShaker = false;
  std::string BulletName = "bullet";
  float bulletSpeed = 200;        // units per second
  int impactForce = 50;
  float aimZoom = 50;             // player-camera field of view while aiming, degrees
  float weaponCameraAimFOV = 50;  // weapon-camera field of view while aiming, degrees
  bool useSmooth = true;
  float AimSmooth = 6;            // zoom and aim-transition blend per second (units per second without useSmooth)
  // The weapon object's local position under the holder while fully aimed (the hip pose is the
  // holder's origin); brings the model's sights onto the view axis.
  Engine::Vector3 AimPosition{-0.12f, 0.05f, 0.0f};
  float AimSwayAmount = 0.01f;  // share of the hip sway the weapon keeps while aimed, 0..1
  bool BlockAimFoV = false;
  float CrossHairScale = 8;
  float ShotSoundVolume = 1;
  SpreadPresent spreadPresent;
  WeaponTimings timings;
  WeaponSounds sounds;
  RecoilPresent recoil;
  HandsShakerData handsShaker;
  ShakerPresent shotShake;
  ThrownProjectile grenade;
  LauncherSettings launcher;

  // "Weapons/Weapon_<id>".
  static std::string AssetPath(int gunId);
  // The presets of weapon `gunId` (a catalogue id). A missing or broken asset is logged once per
  // weapon and answered with the defaults; the answer lives until a simulated restart.
  static const WeaponPresets& For(int gunId);

  static bool FromJson(const nlohmann::json& json, WeaponPresets& out, std::string& error);
};

// Reads a camera-shake preset (shared with the projectiles' tuning).
void ReadFields(Catalogue::FieldReader& r, ShakerPresent& out);

// The shot sound of a weapon type when its presets name none.
std::string_view DefaultShotSound(GunType type);
