// Set-up, enabling and disabling, input, aiming, the state report and the per-frame step.
#include "weapons/zn_Gun.h"

#include <algorithm>
#include <cmath>

#include "catalogue/GameData.h"
#include "inventory/InventorySystem.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Components.h"
#include "weapons/IWeapon.h"
#include "weapons/zn_AutoWeaponFire.h"
#include "weapons/zn_GunManager.h"
#include "weapons/zn_WeaponAnimation.h"
#include "weapons/zn_WeaponBob.h"
#include "weapons/zn_WeaponMovements.h"

namespace {

// Desktop presses of single-shot weapons keep isFiring up this long (spread growth, recoil).
constexpr float kFiringPulseSeconds = 0.12f;
// A resumed reload starts this long after the draw.
constexpr float kResumeReloadDelay = 0.2f;

// Other types are put on magazine reloads by Initialized, whatever their preset says.
bool ShellReloadAllowed(GunType type) { return type == GunType::Shotgun || type == GunType::Sniper; }

}  // namespace

// Has to run before Initialized, which reads Info and presets. Without a stored upgrade the weapon
// takes the first level in its catalogue record, or default parameters when the record lists none.
void zn_Gun::Setup(int gunId) {
  GunID = gunId;
  Info = WeaponData::GetWeapon(gunId);
  if (!Source::Scripts::Inventory::InventorySystem::Instance().TryGetCurrentUpgrade(gunId, CurrentUpgrade)) {
    CurrentUpgrade = Info.upgrades.empty() ? GunUpgradeParameters{} : Info.upgrades.front();
  }
  presets = WeaponPresets::For(gunId);
  ammo.bulletsPerClip = CurrentUpgrade.bulletsPerClip;
  ammo.numberOfClips = Info.numberOfClips;
  ammo.maxNumberOfClips = Info.maxNumberOfClips;
  ammo.AmmoType = zn_GameData::InstanceOrDefaults().AmmoType;
  BulletSettings = std::make_shared<BulletData>();
}

// Runs once; later calls return at once. Until it has run, OnEnable does nothing, so a weapon can
// be created and parked without a draw. The holder must already know its cameras' fields of view,
// as they are copied here as the resting zooms.
void zn_Gun::Initialized(zn_GunManager& manager) {
  if (isInitialized_) return;
  isInitialized_ = true;
  manager_ = manager;
  bob_ = manager.gameObject().GetComponent<zn_WeaponBob>();
  if (!bob_) FDebug::LogError("BOB NULL!!! {0}", manager.transform().Root().gameObject().Name());
  WakeAudio();
  defaultSpreadRange = presets.spreadPresent.spreadMinMax;
  spread.range = defaultSpreadRange;
  // Set-up proper: a full magazine, the option's field of view, the reserve counted as the game counts it.
  ammo.Setup(false);
  defaultZoom = manager.WeaponCameraFov;
  playerDefaultZoom = currentZoom = manager.PlayerCameraFov;
  if (auto* camera = manager.WeaponCamera()) camera->fieldOfView = defaultZoom;
  canAim = true;
  reloadPer = ShellReloadAllowed(Info.Type) ? presets.reloadPer : ReloadPer::Magazine;
  // Custom logic comes last so that it finds the gun's ammunition, zoom and reload kind already
  // set.
  if (IWeapon* logic = weaponLogic()) logic->Initialize(*this);
}

void zn_Gun::WakeAudio() {
  auto make = [this] {
    auto& source = gameObject().AddComponent<Engine::AudioSource>();
    source.playOnAwake = false;
    source.volume = presets.ShotSoundVolume;
    return Engine::Ref<Engine::AudioSource>(source);
  };
  source_ = make();
  shotSource_ = make();
  clips_.Load(presets.sounds, Info.Type);
}

void zn_Gun::OnEnable() {
  if (!isInitialized_) return;
  if (clips_.take && source_) source_->PlayOneShot(clips_.take);
  // Firing stays blocked until DrawComplete, which comes after the draw animation's length, or at
  // once for a quick use or when there is no animation component.
  CanFire = false;
  UpdateUI();
  zn_WeaponAnimation* animation = Animation();
  if (animation) animation->SetCurrent(*this);
  // A quick knife or grenade counts its draw inside the quick action.
  if (animation && !quickUse) {
    StartRoutine(DelayedDraw(animation->DrawWeapon()));
  } else {
    DrawComplete();
  }
  // OnDisable clears this bag, so ammunition kits reach only a weapon that is enabled at that
  // moment.
  enabledSubscriptions_ += zn_EventHandler::OnKitAmmo().Subscribe(
      [this](int bullets, int clips, int projectiles) { OnPickUpAmmo(bullets, clips, projectiles); });
  enabledSubscriptions_ += zn_EventHandler::OnRoundEnd().Subscribe([this] { m_enable = false; });
  if (zn_GunManager* manager = Manager()) {
    manager->feedback.SightSize.Raise(CurrentUpgrade.Accuracy);
    manager->feedback.FireTypeText.Raise(FireTypeKey());
  }
  ShowLoadedAmmo();
}

void zn_Gun::OnDisable() {
  enabledSubscriptions_.Clear();
  alreadyKnife = false;
  if (isAiming) {
    if (auto* camera = Manager() ? Manager()->PlayerCamera() : nullptr) camera->fieldOfView = playerDefaultZoom;
  }
  StopAllRoutines();
  // DisableWeapon may already have turned the reload into inReloadMode. A reload still running
  // here gets the same treatment, so that DrawComplete resumes it at the next draw.
  if (isReloading) {
    if (zn_WeaponAnimation* animation = Animation()) animation->CancelReload(reloadPer);
    inReloadMode = true;
    isReloading = false;
  }
  // Routines that would have cleared these are gone with the disable.
  isBursting = false;
  grenadeFired = false;
  quickUse = false;
  isAiming = isFiring = false;
  spread.range = defaultSpreadRange;
}

Engine::Routine zn_Gun::DelayedDraw(float seconds) {
  co_await Engine::WaitSeconds(seconds);
  DrawComplete();
}

void zn_Gun::DrawComplete() {
  CanFire = canAim = true;
  if (inReloadMode) Reload(kResumeReloadDelay);
}

void zn_Gun::ShowLoadedAmmo() {
  for (auto& item : OnAmmoLauncher) {
    if (item) item->SetActive(ammo.bulletsLeft > 0);
  }
}

std::string_view zn_Gun::FireTypeKey() const {
  switch (Info.Type) {
    case GunType::Machinegun: return "ui.firetype.auto";
    case GunType::Burst: return "ui.firetype.semi";
    case GunType::Shotgun:
    case GunType::Sniper:
    case GunType::Pistol: return "ui.firetype.single";
    default: return "--";
  }
}

// A gun without a holder counts as not running.
bool zn_Gun::FireWhileRun() const {
  if (zn_GameData::InstanceOrDefaults().CanFireWhileRunning) return true;
  const zn_GunManager* manager = Manager();
  return !manager || !manager->IsRunning();
}

// Needs a magazine that is not full, at least one clip in reserve and no reload in progress: 30 of
// 30 is refused, 29 of 30 with one clip is accepted. A knife must also have a nextFireTime that
// has not passed yet.
bool zn_Gun::m_CanReload() const {
  const bool can = ammo.bulletsLeft < ammo.bulletsPerClip && ammo.numberOfClips > 0 && !isReloading;
  if (Info.Type == GunType::Knife) return can && nextFireTime >= static_cast<float>(Engine::Time::GameTime());
  return can;
}

// The interval must be strictly exceeded. With a FireRate of 0.8 and nextFireTime at 12.0, time
// 12.5 is refused and 13.0 passes. A nextFireTime set in the future lengthens the wait by that
// much.
bool zn_Gun::FireRatePassed() const {
  return Info.FireRate < static_cast<float>(Engine::Time::GameTime()) - nextFireTime;
}

float zn_Gun::BaseSpread() const { return spread.BaseSpread(Manager() && Manager()->IsCrouching()); }

// IWeapon is not a base of Component, so this casts across to it. An empty binding, or a component
// that does not implement IWeapon, gives null and the gun uses its own fire paths.
IWeapon* zn_Gun::weaponLogic() const { return dynamic_cast<IWeapon*>(WeaponBinding.Get()); }

zn_GunManager* zn_Gun::Manager() const { return manager_.Get(); }

zn_WeaponAnimation* zn_Gun::Animation() const { return Manager() ? Manager()->Animation() : nullptr; }

// Input comes first so that aiming, the reported state and the spread all see this frame's
// isFiring. The helpers below dereference Manager() unchecked and rely on the test made here.
void zn_Gun::OnUpdate() {
  zn_GunManager* manager = Manager();
  if (!manager || manager->matchPaused || !m_enable) return;
  HandleInput();
  UpdateAiming();
  ReportState();
  spread.Update(isFiring, manager->IsCrouching(), presets.spreadPresent);
  shotTimer.Tick(Engine::Time::DeltaTime());
}

void zn_Gun::HandleInput() {
  zn_GunManager& manager = *Manager();
  if (zn_GameData::InstanceOrDefaults().isChating || !manager.isGameStarted) return;
  const bool mobile = Engine::Device::IsMobilePlatform();
  const bool pressed = Engine::Input::GetButtonDown("Fire");
  const bool held = Engine::Input::GetButton("Fire");
  // Taken before any shot, because firing the last round makes m_CanFire false. A shotgun with one
  // round left would otherwise fire without its isFiring pulse.
  const bool canFireBefore = m_CanFire();
  zn_AutoWeaponFire* autoFire = zn_AutoWeaponFire::Instance();
  const bool autoShoot = autoFire && autoFire->autoShootOn;
  if (autoShoot) {
    HandleAutoFire();
  } else if (mobile) {
    if (pressed) OnFire();
    // OnFire ignores machine guns, so on touch devices their shots come from the held button here.
    if (Info.Type == GunType::Machinegun && held && m_CanFire()) MachineGunShot();
    // The grenade button: ready on press, thrown on release.
    if (Info.Type == GunType::Grenade) HandleGrenadeButton(pressed);
  } else {
    HandleDesktopFire();
  }
  if (Engine::Input::GetButtonDown("Reload") && m_CanReload()) Reload(0.2f);

  // Auto-shoot has already set isFiring in HandleAutoFire; going on would overwrite it from the
  // fire button.
  if (Info.Type == GunType::Grenade || Info.Type == GunType::Knife || autoShoot) return;
  const bool heldFire = mobile || Info.Type == GunType::Machinegun || Info.Type == GunType::Pistol;
  if (heldFire) {
    isFiring = held && m_CanFire();
  } else if (pressed && canFireBefore) {
    isFiring = true;
    // Without the stop, the timer of an earlier press would end the new pulse too soon. Presses at
    // 0 and 0.1 s keep isFiring up until about 0.22 s, not 0.12 s.
    StopRoutine(firingPulse_);
    firingPulse_ = StartRoutine(ClearFiringAfter(kFiringPulseSeconds));
  }
}

Engine::Routine zn_Gun::ClearFiringAfter(float seconds) {
  co_await Engine::WaitSeconds(seconds);
  isFiring = false;
}

void zn_Gun::HandleDesktopFire() {
  const bool pressed = Engine::Input::GetButtonDown("Fire");
  // Comes before the m_CanFire test, which refuses during a reload, so a press that cancels the
  // reload can also fire in the same frame.
  if (pressed) TryCancelReloading();
  if (!m_CanFire()) {
    PlayDryFireIfEmpty(pressed);
    return;
  }
  IWeapon* logic = weaponLogic();
  if (logic) {
    if (pressed) logic->OnFireDown();
  } else if (Info.Type == GunType::Grenade) {
    HandleGrenadeButton(pressed);
  } else if (pressed) {
    FireByType(true);
  }
  // Runs on the frame of the press as well. FireByType(true) skips machine guns because their
  // first shot comes from here; a pistol gets both calls, and the shot timer spaces its shots.
  if (Engine::Input::GetButton("Fire")) {
    if (logic) {
      logic->OnFire();
    } else if (Info.Type == GunType::Machinegun) {
      MachineGunShot();
    } else if (Info.Type == GunType::Pistol) {
      PistolShot();
    }
  }
}

// The press only readies the throw and the release makes it. While grenadeFired is set, further
// presses and releases are ignored.
void zn_Gun::HandleGrenadeButton(bool pressed) {
  if (!m_CanFire() || grenadeFired) return;
  if (pressed && Animation()) Animation()->ReadyForThrow();
  if (Engine::Input::GetButtonUp("Fire")) GrenadeFire(false);
}

void zn_Gun::PlayDryFireIfEmpty(bool pressed) {
  // Only an empty magazine clicks. A shot refused because the player runs, or because the weapon
  // is still being drawn, stays silent.
  if (pressed && ammo.bulletsLeft <= 0 && !isReloading && Info.Type != GunType::Knife && clips_.dryFire && source_) {
    source_->PlayOneShot(clips_.dryFire);
  }
}

void zn_Gun::OnFire() {
  zn_GunManager* manager = Manager();
  if (!manager || !manager->isGameStarted) return;
  PlayDryFireIfEmpty(true);
  TryCancelReloading();
  if (!m_CanFire()) return;
  if (IWeapon* logic = weaponLogic()) {
    logic->OnFireDown();
    return;
  }
  // Held fire and grenades have their own inputs; a press does nothing for them here.
  if (Info.Type == GunType::Machinegun || Info.Type == GunType::Grenade) return;
  FireByType(true);
}

void zn_Gun::OnReload() {
  if (m_CanReload()) Reload(0.2f);
}

void zn_Gun::FireByType(bool fromPress) {
  switch (Info.Type) {
    case GunType::Shotgun: ShotgunShot(); break;
    // A press is refused because held fire drives this type; auto-shoot passes false and gets
    // through.
    case GunType::Machinegun: if (!fromPress) MachineGunShot(); break;
    case GunType::Sniper: SniperShot(); break;
    case GunType::Pistol: PistolShot(); break;
    case GunType::Burst: StartBurst(); break;
    case GunType::Knife: if (!alreadyKnife) Knife_Fire(false); break;
    default: FDebug::LogWarning("Unknown gun type"); break;
  }
}

void zn_Gun::HandleAutoFire() {
  isFiring = zn_AutoWeaponFire::Instance()->Fire();
  if (!isFiring || !m_CanFire()) return;
  switch (Info.Type) {
    case GunType::Sniper:
      // Auto-shoot holds a sniper's shot until the weapon has fully reached its aimed position.
      if (AimedFully()) SniperShot();
      break;
    case GunType::Launcher:
      if (IWeapon* logic = weaponLogic()) logic->OnFireDown();
      break;
    default:
      FireByType(false);
      break;
  }
}

bool zn_Gun::AimedFully() const {
  const zn_GunManager* manager = Manager();
  const auto* movements = manager ? manager->gameObject().GetComponent<zn_WeaponMovements>() : nullptr;
  return isAiming && movements && movements->IsAimed();
}

void zn_Gun::UpdateAiming() {
  zn_GunManager& manager = *Manager();
  // A sniper counts as aimed at all times, so its sight is told once, on the first pass, and not
  // again when the aim changes. sightToldAim_ forces that first report for every type.
  const bool wasAimed = isAiming || Info.Type == GunType::Sniper;
  if (Info.isEnableAim) isAiming = Engine::Input::GetButton("Aim") && canAim;
  const bool aimed = isAiming || Info.Type == GunType::Sniper;
  if (aimed != wasAimed || !sightToldAim_) {
    sightToldAim_ = true;
    manager.feedback.SightAimed.Raise(aimed);
  }
  if (zn_WeaponBob* bob = bob_.Get(); bob && bob->isAiming != isAiming) bob->SetAiming(isAiming, presets.AimSwayAmount);
  currentZoom = isAiming ? presets.aimZoom : playerDefaultZoom;
  const float weaponTarget = isAiming ? presets.weaponCameraAimFOV : defaultZoom;
  spread.SetRange(defaultSpreadRange, isAiming, presets.spreadPresent.spreadAimMultiplier);
  if (presets.BlockAimFoV) return;
  // Moves each camera a fraction of the remaining way per frame. With a frame of 0.02 s, AimSmooth
  // 8 and useSmooth, t is 0.48, so a camera at 60 heading for 40 goes to 50.4. The clamp makes a
  // long frame land on the target instead of overshooting it.
  float t = Engine::Time::DeltaTime() * presets.AimSmooth * (presets.useSmooth ? 3.0f : 1.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  if (auto* camera = manager.PlayerCamera()) {
    camera->fieldOfView += (currentZoom + manager.RunFov - camera->fieldOfView) * t;
  }
  if (auto* camera = manager.WeaponCamera()) camera->fieldOfView += (weaponTarget - camera->fieldOfView) * t;
}

void zn_Gun::ReportState() {
  if (isFiring) {
    // A reload outranks firing and aiming in the reported state; running shows only when none of
    // the three applies.
    FPState = isReloading ? PlayerFPState::Reloading : isAiming ? PlayerFPState::FireAiming : PlayerFPState::Firing;
  } else if (isReloading) {
    FPState = PlayerFPState::Reloading;
  } else if (isAiming) {
    FPState = PlayerFPState::Aiming;
  } else {
    FPState = Manager()->IsRunning() ? PlayerFPState::Running : PlayerFPState::Idle;
  }
}

// Returns the hide length, and the caller deactivates the object afterwards. A fast kill leaves
// the routines running here; the holder then deactivates the weapon at once, and OnDisable stops
// them.
float zn_Gun::DisableWeapon(bool isFastKill) {
  canAim = false;
  if (zn_WeaponBob* bob = bob_.Get()) bob->SetAiming(false, presets.AimSwayAmount);
  if (isReloading) {
    inReloadMode = true;
    isReloading = false;
  }
  CanFire = false;
  if (auto* camera = Manager() ? Manager()->PlayerCamera() : nullptr) camera->fieldOfView = playerDefaultZoom;
  if (!isFastKill) StopAllRoutines();
  zn_WeaponAnimation* animation = Animation();
  return animation ? animation->HideWeapon() : 0.0f;
}

void zn_Gun::Hide() {
  if (zn_GunManager* manager = Manager()) {
    manager->isWithGrenade = false;
    // The holder turns this down when there is no previous weapon, when that weapon cannot be
    // taken or while a switch is running; the current weapon then stays drawn.
    manager->ChangeCurrentWeaponTo(manager->PreviousGun.Get());
  }
}

void zn_Gun::DisableMainMenuDetails() {
  for (auto& item : disabledInMainMenu) {
    if (item) item->SetActive(false);
  }
}
