/*
 * Turns a press into one flying shell and does the gun's bookkeeping for it. The press must pass
 * the gun's fire-interval gate; the shell then starts at the muzzle facing where the player camera
 * looks, and the freshly built shot record both arms and launches it. Ammunition, sound, reload
 * and the shot report follow in the same call, because a press routed to this logic does not go
 * through the gun's own shot paths.
 */
#include "weapons/zn_GrenadeLauncher.h"

#include "inventory/InventorySystem.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/render/Components.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_GrenadeLauncherProjectile.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

void zn_GrenadeLauncher::Initialize(zn_Gun& gun) {
  gun_ = gun;
  explosionRadious = gun.presets.launcher.explosionRadious;
  bulletInstanceMethod = gun.presets.launcher.bulletInstanceMethod;
  // Its shells burst into the match's pooled explosions.
  Weapons::EnsureProjectilePools();
}

void zn_GrenadeLauncher::OnFireDown() {
  zn_Gun* gun = gun_.Get();
  if (!gun || !gun->FireRatePassed()) return;
  // Here nextFireTime holds the moment of the last launch, and FireRatePassed measures from it.
  // With a FireRate of 1, a launch at 10.0 refuses a press at 10.5 and lets one at 11.5 through.
  gun->nextFireTime = static_cast<float>(Engine::Time::GameTime());
  Shoot(*gun);
}

void zn_GrenadeLauncher::Shoot(zn_Gun& gun) {
  zn_GunManager* manager = gun.Manager();
  const Engine::Vector3 position = gun.MuzzlePosition();
  const Engine::Quaternion rotation =
      manager && manager->PlayerCamera() ? manager->PlayerCamera()->transform().Rotation() : gun.transform().Rotation();
  Engine::GameObject* shell = nullptr;
  if (bulletInstanceMethod == BulletInstanceMethod::Instanced) {
    shell = Engine::Templates::Instantiate(kProjectileTemplate);
    if (shell) {
      shell->transform().SetPositionAndRotation(position, rotation);
      shell->SetActive(true);
    }
  } else if (zn_ObjectPooling* pools = zn_ObjectPooling::Instance()) {
    shell = pools->Instantiate(gun.presets.BulletName, position, rotation).Get();
  }
  // Must come before SetInfo, which copies the record into the shell; later rewrites of the gun's
  // shared record then leave this shell alone.
  gun.BuildBulletData();
  if (auto* projectile = shell ? shell->GetComponent<zn_GrenadeLauncherProjectile>() : nullptr) {
    projectile->SetInfo(*gun.BulletSettings);
    projectile->ExplosionRadius = explosionRadious;
    projectile->Pooled = bulletInstanceMethod == BulletInstanceMethod::Pooled;
  }
  gun.PlayFireAudio();
  Weapons::EmitMuzzleFlash(position, rotation * Engine::Vec3::Forward);
  --gun.ammo.bulletsLeft;
  // The launcher's rounds are the grenades taken into the battle.
  Source::Scripts::Inventory::InventorySystem::Instance().SpendGrenade();
  gun.UpdateUI();
  if (gun.ammo.bulletsLeft <= 0 && gun.ammo.numberOfClips >= 1 && gun.presets.AutoReload) gun.Reload(1.0f);
  if (zn_GunManager* holder = gun.Manager()) holder->feedback.ShotReported.Raise(GunType::Launcher, position);
  gun.AnnounceShot();
  // Last, because it asks the holder to change weapons, and the report above should still come
  // from the drawn launcher.
  if (gun.ammo.bulletsLeft == 0) gun.Hide();
}
