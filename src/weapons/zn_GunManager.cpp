/*
 * Builds the player's weapons for a battle and decides which one is active. Arm stores the cameras
 * and their fields of view before any weapon is made, since each new gun copies them; the weapons
 * then wait inactive under the holder. An ordinary change runs through Switch and a knife or
 * grenade detour through QuickUse, with isSwitching_ keeping the two from overlapping. Update
 * drives only the current weapon, and only while its object is active.
 */
#include "weapons/zn_GunManager.h"
#include "weapons/zn_HeadAnimator.h"

#include "catalogue/WeaponData.h"
#include "inventory/InventorySystem.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Components.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/zn_AutoWeaponFire.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_WeaponAnimation.h"
#include "weapons/zn_WeaponMovements.h"

using Source::Scripts::Inventory::InventorySystem;

namespace {

// The quick-use weapons when the player owns none of their kind: the first knife and the first
// hand grenade of the catalogue.
constexpr int kDefaultKnifeId = 4;
constexpr int kDefaultGrenadeId = 12;

// The owned weapon of `type` with the highest tier, or `fallback`.
int BestOwned(GunType type, int fallback) {
  int best = fallback;
  // Starts below zero so that an owned weapon of tier 0 still beats the fallback. Equal tiers keep
  // the first one found: tiers 0, 2, 2 give the second record.
  int bestTier = -1;
  for (const auto& record : InventorySystem::Instance().Weapons()) {
    if (record->isHaveItem && record->type == type && record->currentTierNumber > bestTier) {
      best = record->id;
      bestTier = record->currentTierNumber;
    }
  }
  return best;
}

}  // namespace

zn_GunManager& zn_GunManager::Arm(Engine::GameObject& holder, Engine::Render::Camera& playerCamera,
                                  Engine::Render::Camera& weaponCamera, Engine::GameObject& root, bool autoShootOn) {
  zn_GunManager& manager = holder.GetOrAddComponent<zn_GunManager>();
  manager.playerCamera = playerCamera;
  manager.weaponCamera = weaponCamera;
  manager.playerRoot = root;
  manager.PlayerCameraFov = playerCamera.fieldOfView;
  manager.WeaponCameraFov = weaponCamera.fieldOfView;
  auto& autoFire = holder.GetOrAddComponent<zn_AutoWeaponFire>();
  autoFire.gunManager = manager;
  autoFire.autoShootOn = autoShootOn;
  manager.SetUpWeapons();
  return manager;
}

void zn_GunManager::Awake() {
  animation_ = gameObject().GetOrAddComponent<zn_WeaponAnimation>();
  headAnimator_ = gameObject().GetOrAddComponent<zn_HeadAnimator>();
  gameObject().GetOrAddComponent<zn_WeaponMovements>();
  moveStates_ = zn_EventHandler::OnFPlayerStateChanged().Subscribe([this](PlayerFPState state) { moveState = state; });
}

bool zn_GunManager::Ready() const { return static_cast<bool>(CurrentGun) && !isSwitching_; }

zn_WeaponAnimation* zn_GunManager::Animation() const { return animation_.Get(); }
zn_HeadAnimator* zn_GunManager::HeadAnimator() const { return headAnimator_.Get(); }
Engine::Render::Camera* zn_GunManager::PlayerCamera() const { return playerCamera.Get(); }
Engine::Render::Camera* zn_GunManager::WeaponCamera() const { return weaponCamera.Get(); }

void zn_GunManager::EnsureBulletPool() {
  if (zn_ObjectPooling* pools = zn_ObjectPooling::Instance()) {
    pools->AddPool(std::string(kBulletPool), std::string(kBulletTemplate), kBulletPrewarm);
  }
  Weapons::EnsureProjectilePools();
}

// Gives null when the template is missing or carries no zn_Gun, after destroying whatever was
// made, so callers must expect an empty result.
zn_Gun* zn_GunManager::CreateWeapon(int gunId) {
  Engine::GameObject* object = Engine::Templates::Instantiate(WeaponData::GetGunPath(gunId));
  zn_Gun* gun = object ? object->GetComponent<zn_Gun>() : nullptr;
  if (!gun) {
    FDebug::LogError("[zn_GunManager::CreateWeapon] weapon {0} could not be made", gunId);
    if (object) Engine::Destroy(*object);
    return nullptr;
  }
  // Put to sleep before Initialized, so the next activation is the weapon's first real draw.
  object->SetActive(false);
  object->transform().SetParent(&transform(), false);
  // On the holder's layer: the weapon camera draws what the weapon's model adds under it.
  object->SetLayerRecursively(gameObject().Layer());
  gun->Initialized(*this);
  return gun;
}

void zn_GunManager::SetUpWeapons() {
  EnsureBulletPool();
  InventorySystem& inventory = InventorySystem::Instance();
  PlayerEquip.clear();
  for (const auto* record : inventory.WeaponsForBattle()) {
    if (!record) continue;
    // A weapon that could not be made leaves no gap: if the first of two fails, the second takes
    // slot 0 and answers to Weapon1.
    if (zn_Gun* gun = CreateWeapon(record->id)) PlayerEquip.emplace_back(gun);
  }
  KnifeGun = CreateWeapon(BestOwned(GunType::Knife, kDefaultKnifeId));
  GrenadeGun = CreateWeapon(BestOwned(GunType::Grenade, kDefaultGrenadeId));
  inventory.EquipGrenadeInBattle();
  if (inventory.IsHaveGrenadesInBattle()) {
    // Initialized has already filled the magazine, so the count is set after it. Five grenades
    // with a magazine of 3 load 3; two grenades load 2.
    if (zn_Gun* launcher = CreateWeapon(WeaponData::SpecialWeaponId)) {
      // The launcher's rounds are the grenades taken into this battle; it has no reserve.
      launcher->ammo.bulletsLeft = std::min(inventory.GrenadesCountInBattle, launcher->ammo.bulletsPerClip);
      launcher->ammo.numberOfClips = 0;
      LauncherGun = launcher;
    }
  }
  if (!PlayerEquip.empty()) ChangeCurrentWeaponTo(PlayerEquip.front().Get());
}

void zn_GunManager::Update() {
  if (matchPaused) return;
  if (!isSwitching_) ReadSwitchInput();
  // During a quick use CurrentGun still names the weapon that stepped aside. Its object is
  // inactive, so neither it nor the quick weapon reads fire input here.
  if (zn_Gun* gun = CurrentGun.Get(); gun && gun->gameObject().ActiveInHierarchy()) gun->OnUpdate();
}

void zn_GunManager::ReadSwitchInput() {
  using Engine::Input;
  if (Input::GetButtonDown("SwitchNext")) {
    SwitchNext();
  } else if (Input::GetButtonDown("SwitchPrevious")) {
    SwitchPrevious();
  } else if (Input::GetButtonDown("Weapon1") && !PlayerEquip.empty()) {
    ChangeCurrentWeaponTo(PlayerEquip[0].Get());
  } else if (Input::GetButtonDown("Weapon2") && PlayerEquip.size() > 1) {
    ChangeCurrentWeaponTo(PlayerEquip[1].Get());
  } else if (Input::GetButtonDown("Launcher")) {
    DrawLauncher();
  } else if (Input::GetButtonDown("Knife")) {
    QuickKnife();
  } else if (Input::GetButtonDown("QuickGrenade")) {
    QuickGrenade();
  }
}

// Refusals are silent: no weapon, the one already drawn, a switch in progress, or a weapon that is
// empty and may not be taken empty.
void zn_GunManager::ChangeCurrentWeaponTo(zn_Gun* gun) {
  if (!gun || gun == CurrentGun.Get() || isSwitching_ || !gun->CanBeTaken()) return;
  StartRoutine(Switch(Engine::Ref<zn_Gun>(gun)));
}

Engine::Routine zn_GunManager::Switch(Engine::Ref<zn_Gun> to) {
  isSwitching_ = true;
  if (zn_Gun* from = CurrentGun.Get()) {
    const float hide = from->DisableWeapon(false);
    if (hide > 0) co_await Engine::WaitSeconds(hide);
    // Checked again because the weapon may have been destroyed during the wait.
    if (CurrentGun) {
      CurrentGun->gameObject().SetActive(false);
      // The launcher is a detour from the grenade button, never a weapon to come back to.
      if (CurrentGun != LauncherGun) PreviousGun = CurrentGun;
    }
  }
  CurrentGun = to;
  if (zn_Gun* gun = to.Get()) Draw(*gun);
  isSwitching_ = false;
}

// Activation is enough: the gun's OnEnable plays the draw and resumes an interrupted reload.
void zn_GunManager::Draw(zn_Gun& gun) { gun.gameObject().SetActive(true); }

int zn_GunManager::SwitchBy(int step) {
  const int count = static_cast<int>(PlayerEquip.size());
  if (count == 0) return -1;
  // Stays 0 when the current weapon is not among the equipped ones, such as the launcher, so
  // stepping then counts from the first slot.
  int index = 0;
  for (int i = 0; i < count; ++i) {
    if (PlayerEquip[static_cast<std::size_t>(i)] == CurrentGun) index = i;
  }
  // The second modulo keeps the index in range for negative steps. From slot 0 of 3 with step -1,
  // the remainder is -1, adding 3 gives 2, and the last slot is chosen.
  const int next = ((index + step) % count + count) % count;
  ChangeCurrentWeaponTo(PlayerEquip[static_cast<std::size_t>(next)].Get());
  return next;
}

int zn_GunManager::SwitchNext() { return SwitchBy(1); }
int zn_GunManager::SwitchPrevious() { return SwitchBy(-1); }

bool zn_GunManager::DrawLauncher() {
  if (!LauncherGun || !InventorySystem::Instance().IsHaveGrenadesInBattle() || LauncherGun->bulletsLeft() <= 0) {
    return false;
  }
  isWithGrenade = true;
  ChangeCurrentWeaponTo(LauncherGun.Get());
  return true;
}

bool zn_GunManager::QuickKnife() {
  zn_Gun* knife = KnifeGun.Get();
  if (!knife || isSwitching_ || !CurrentGun || CurrentGun == KnifeGun) return false;
  StartRoutine(QuickUse(KnifeGun, true));
  return true;
}

bool zn_GunManager::QuickGrenade() {
  zn_Gun* grenade = GrenadeGun.Get();
  if (!grenade || isSwitching_ || !CurrentGun || CurrentGun == GrenadeGun) return false;
  // Checks both the gun's side (preset, loaded round, fire interval) and the player's stock of
  // grenades.
  if (!grenade->AllowQuickFire() || !InventorySystem::Instance().IsHaveGrenades()) return false;
  StartRoutine(QuickUse(GrenadeGun, false));
  return true;
}

Engine::Routine zn_GunManager::QuickUse(Engine::Ref<zn_Gun> quick, bool knife) {
  isSwitching_ = true;
  Engine::Ref<zn_Gun> back = CurrentGun;
  // The drawn weapon steps aside at once; a running reload resumes when it comes back.
  back->DisableWeapon(true);
  back->gameObject().SetActive(false);
  // Set before activation because OnEnable reads it to skip the draw wait; the gun's OnDisable
  // clears it again.
  quick->quickUse = true;
  quick->gameObject().SetActive(true);
  // Reset before the action starts, so that a finish left from an earlier quick use cannot end
  // this one.
  quickDone_ = false;
  // Holds a reference instead of a bare pointer, so a callback that outlives the manager does
  // nothing.
  auto finished = [self = Engine::Ref<zn_GunManager>(this)] {
    if (self) self->quickDone_ = true;
  };
  if (knife) {
    quick->FastKnifeFire(finished);
  } else {
    quick->FastGrenadeFire(finished);
  }
  // Also ends when the quick weapon is destroyed or switched off before it reports back; otherwise
  // isSwitching_ would stay set and block further changes.
  co_await Engine::WaitUntil([this, &quick] { return quickDone_ || !quick || !quick->gameObject().ActiveSelf(); });
  if (quick) quick->gameObject().SetActive(false);
  // CurrentGun was not changed during the detour, so drawing the old weapon again is all that is
  // needed and PreviousGun keeps its value.
  if (back) Draw(*back);
  isSwitching_ = false;
}
