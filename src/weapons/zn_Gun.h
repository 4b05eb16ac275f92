#pragma once
// One first-person weapon of the local player. Every carried weapon has one; only the drawn one is
// enabled (the weapon holder enables, disables and switches them). The gun reads its catalogue
// record and the player's level of it, owns the magazine and reserve, turns fire, aim and reload
// input into shots by its type, keeps the spread, drives the aiming zoom of both cameras, runs the
// reloads (whole magazine or shell by shell), throws grenades and swings the knife.
//
// The work is split by subject over GunFire.cpp (shot paths and bursts), GunReload.cpp (reloads,
// shells, cancel, ammunition kits), GunMelee.cpp (knife and grenades) and zn_Gun.cpp (set-up,
// enabling, input, aiming and the per-frame step).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/WeaponData.h"
#include "match/zn_EventHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "weapons/BulletData.h"
#include "weapons/GunAmmo.h"
#include "weapons/GunClips.h"
#include "weapons/GunSpread.h"
#include "weapons/ShotTimer.h"
#include "weapons/WeaponPresets.h"

class IWeapon;
class zn_GunManager;
class zn_WeaponAnimation;
class zn_WeaponBob;

class zn_Gun : public Engine::Component {
 public:
  // --- identity and level ---
  int GunID = 0;
  zn_GunInfo Info;
  GunUpgradeParameters CurrentUpgrade;
  WeaponPresets presets;

  // --- ammunition (magazine, reserve, counting) ---
  GunAmmo ammo;
  ReloadPer reloadPer = ReloadPer::Magazine;
  int extraDamage = 0;

  // --- state ---
  bool isAiming = false;
  bool isFiring = false;
  bool isReloading = false;
  bool inReloadMode = false;  // a reload was interrupted and resumes after the next draw
  bool CanFire = false;
  bool canAim = true;
  bool isBursting = false;
  bool grenadeFired = false;  // a grenade is on its way out of the hand
  bool alreadyKnife = false;  // a swing blocks new swings from input for 0.5 s
  bool m_enable = true;       // cleared when the round ends
  // Game time of the next knife swing, burst or grenade; long past at first, so that a weapon
  // drawn in the first seconds of a run can be used at once.
  float nextFireTime = -1e6f;
  ShotTimer shotTimer;
  GunSpread spread;
  Engine::Vector2 defaultSpreadRange{0.0f};
  // Rewritten before every shot; the bullets in flight share it (and keep it alive).
  std::shared_ptr<BulletData> BulletSettings = std::make_shared<BulletData>();
  float defaultZoom = 60;        // weapon camera when not aiming (the player's weapon field of view)
  float playerDefaultZoom = 60;  // player camera when not aiming (the rig's own field of view)
  float currentZoom = 60;
  PlayerFPState FPState = PlayerFPState::Idle;
  // Drawn for a quick knife or grenade: usable at once, the draw is part of the quick action.
  bool quickUse = false;

  // --- parts set on the weapon object ---
  Engine::Ref<Engine::GameObject> muzzlePoint;
  // Where spent cases leave the weapon; the muzzle when unset.
  Engine::Ref<Engine::GameObject> shellPort;
  // The climb of one shot when the weapon's recoil preset leaves the way back to the player
  // (degrees, and the speed the look follows it at, 1/s).
  float RecoilAmount = 5;
  float RecoilSpeed = 2;
  // Custom fire logic (a component implementing IWeapon), or none.
  Engine::Ref<Engine::Component> WeaponBinding;
  // Template of the thrown projectile of a grenade.
  std::string grenade = "Weapons/HandGrenade";
  // Objects that show loaded ammunition (a grenade in the hand, a rocket on the launcher).
  std::vector<Engine::Ref<Engine::GameObject>> OnAmmoLauncher;
  std::vector<Engine::Ref<Engine::GameObject>> disabledInMainMenu;

  // Reads the catalogue, the player's level of the weapon and its presets (when the object wakes).
  void Setup(int gunId);
  // Once, by the weapon holder after it made the weapon: wires the holder and fills the magazine.
  void Initialized(zn_GunManager& manager);
  bool IsInitialized() const { return isInitialized_; }

  void OnEnable() override;
  void OnDisable() override;
  // Every frame while the gun is enabled (the holder calls it).
  void OnUpdate();

  // --- queries ---
  int Damage() const { return CurrentUpgrade.Damage + extraDamage; }
  void SetDamage(int damage) { extraDamage = damage - CurrentUpgrade.Damage; }
  bool FireWhileRun() const;
  bool m_CanFire() const { return ammo.bulletsLeft > 0 && CanFire && !isReloading && FireWhileRun(); }
  bool m_CanReload() const;
  bool FireRatePassed() const;
  bool AllowQuickFire() const { return presets.m_AllowQuickFire && ammo.bulletsLeft > 0 && FireRatePassed(); }
  bool CanBeTaken() const {
    return presets.canBeTakenWhenIsEmpty || ammo.bulletsLeft > 0 || ammo.numberOfClips > 0;
  }
  float BaseSpread() const;
  IWeapon* weaponLogic() const;
  Engine::Vector3 MuzzlePosition() const;
  int bulletsLeft() const { return ammo.bulletsLeft; }
  int numberOfClips() const { return ammo.numberOfClips; }

  // --- input from the touch buttons ---
  void OnFire();
  void OnReload();
  void GrenadeFire() { GrenadeFire(false); }

  // --- shots (GunFire.cpp) ---
  // After each shot that the match hears: raises Fired and, for a weapon whose recoil does not come
  // back by itself, kicks.
  void AnnounceShot();
  // Adds RecoilAmount to the view recoil's climb (the pivot's SetRecoil).
  void Kick();
  void BuildBulletData();
  void PlayFireAudio();
  void UpdateUI();

  // --- reloads and kits (GunReload.cpp) ---
  void Reload(float delay);
  void TryCancelReloading();
  void AddBullet(int bullets);
  void FinishShotgunReload();
  void PlayReloadAudio(int part);
  void OnPickUpAmmo(int bullets, int t_clips, int projectiles);

  // --- knife and grenades (GunMelee.cpp) ---
  float Knife_Fire(bool quickFire);
  void FastKnifeFire(std::function<void()> callBack);
  void GrenadeFire(bool fastFire);
  void FastGrenadeFire(std::function<void()> callBack);

  // --- the holder's calls ---
  // Puts the weapon away; the hide length in seconds.
  float DisableWeapon(bool isFastKill);
  // Back to the holder's previous weapon (the launcher logic calls it).
  void Hide();
  void DisableMainMenuDetails();

  // The fire-mode label of this weapon: a localisation key, or "--" for weapons without one.
  std::string_view FireTypeKey() const;

  zn_GunManager* Manager() const;
  zn_WeaponAnimation* Animation() const;

 private:
  // zn_Gun.cpp
  void HandleInput();
  void HandleDesktopFire();
  void HandleAutoFire();
  void HandleGrenadeButton(bool pressed);
  void FireByType(bool fromPress);
  void UpdateAiming();
  void ReportState();
  void DrawComplete();
  void PlayDryFireIfEmpty(bool pressed);
  bool AimedFully() const;
  Engine::Routine DelayedDraw(float seconds);
  Engine::Routine ClearFiringAfter(float seconds);
  void ShowLoadedAmmo();
  void WakeAudio();

  // GunFire.cpp
  void MachineGunShot();
  void ShotgunShot();
  void PistolShot();
  void SniperShot();
  // The gate and bookkeeping shared by the four shot-timer paths; false when the timer still runs.
  bool StartTimedShot();
  void FinishTimedShot(float autoReloadDelay);
  void FireOneBullet();
  void StartBurst();
  Engine::Routine Burst();
  Engine::Routine SecondFireSound(float delay);
  Engine::Routine BlockAimFor(float seconds);
  void PlayMuzzleFlash();
  Engine::Vector3 SeenInWorld(Engine::Vector3 modelPoint) const;
  void PlayShell();

  // GunReload.cpp
  Engine::Routine ReloadRoutine(float delay);
  Engine::Routine ReloadSounds();
  void EndReload();

  // GunMelee.cpp
  void SwingOnce(bool quickFire);
  void HitWithKnife();
  Engine::Routine ClearKnifeAfter(float seconds);
  Engine::Routine QuickKnife(std::function<void()> callBack);
  Engine::Routine ThrowGrenade(bool withDelay, bool fastFire);
  void ReleaseGrenade();
  Engine::Routine QuickGrenade(std::function<void()> callBack);

  bool isInitialized_ = false;
  Engine::Ref<zn_GunManager> manager_;
  Engine::Ref<zn_WeaponBob> bob_;  // on the holder; the gun works without one
  Engine::Ref<Engine::AudioSource> source_;      // draw, reload and pump sounds
  Engine::Ref<Engine::AudioSource> shotSource_;  // shots
  Engine::RoutineHandle reloadRoutine_;
  Engine::RoutineHandle firingPulse_;
  Engine::RoutineHandle aimBlock_;
  Engine::RoutineHandle burstRoutine_;
  Engine::RoutineHandle reloadSounds_;
  Engine::SubscriptionBag enabledSubscriptions_;
  GunClips clips_;
  bool sightToldAim_ = false;
};
