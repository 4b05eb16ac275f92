/*
 * Builds the aim transition for the first drawn gun, then each frame hands it the current gun
 * before stepping it, so a switch is reported ahead of the step.
 */
#include "weapons/zn_WeaponMovements.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

void zn_WeaponMovements::Awake() { manager_ = gameObject().GetComponent<zn_GunManager>(); }

void zn_WeaponMovements::LateUpdate() {
  zn_GunManager* manager = manager_.Get();
  zn_Gun* gun = manager ? manager->CurrentGun.Get() : nullptr;
  if (!gun) return;
  if (!aim_) {
    aim_.emplace(gun->gameObject(), *gun);
  } else {
    aim_->OnWeaponChange(*gun);
  }
  aim_->Update(Engine::Time::DeltaTime());
}
