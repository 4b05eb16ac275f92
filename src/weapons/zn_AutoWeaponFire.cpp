/*
 * Decides, once per call of Fire(), whether the drawn weapon should shoot by itself. A ray from
 * the player camera tells whether a living enemy is under the crosshair, and two timers turn those
 * answers into a wait that must fill before Fire() returns true. The same call refreshes the
 * progress values, so they are only as current as the last Fire().
 */
#include "weapons/zn_AutoWeaponFire.h"

#include <algorithm>

#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace {
Engine::StaticState<Engine::Ref<zn_AutoWeaponFire>> g_autoFire("zn_AutoWeaponFire");
}  // namespace

zn_AutoWeaponFire* zn_AutoWeaponFire::Instance() { return g_autoFire->Get(); }

void zn_AutoWeaponFire::Awake() { *g_autoFire = Engine::Ref<zn_AutoWeaponFire>(this); }

void zn_AutoWeaponFire::OnDestroy() {
  // Only the registered instance clears the slot, so destroying an older one cannot drop its
  // successor.
  if (g_autoFire->Get() == this) g_autoFire->Reset();
}

bool zn_AutoWeaponFire::EnemyUnderCrosshair(float reach) const {
  const zn_GunManager* manager = gunManager.Get();
  const Engine::Render::Camera* camera = manager ? manager->PlayerCamera() : nullptr;
  if (!camera) return false;
  Engine::Physics::RaycastHit hit;
  const Engine::Transform& eye = camera->transform();
  // The nearest collider in the aim mask decides, so anything solid in front of an enemy blocks
  // the shot.
  if (!Engine::Physics::Raycast(eye.Position(), eye.Forward(), &hit, reach, Weapons::kAimMask,
                                Engine::Physics::QueryTriggerInteraction::Ignore) ||
      !hit.collider) {
    return false;
  }
  Engine::GameObject& target = hit.collider->gameObject();
  if (!target.CompareTag("BodyPart") && !target.CompareTag("AI")) return false;
  const zn_GameManager* game = zn_GameManager::Instance();
  if (!game) return false;
  // The record is found by the name of the root object, which therefore has to match the player's
  // name.
  const KorvexPlayerPtr record = game->GetKorvexPlayer(target.transform().Root().gameObject().Name());
  if (!record || !record->isAlive || record == game->LocalActor) return false;
  // Without teams everyone else is an enemy.
  return record->Team == Team::None || record->Team != game->LocalTeam;
}

bool zn_AutoWeaponFire::Fire() {
  const zn_GunManager* manager = gunManager.Get();
  const zn_Gun* gun = manager ? manager->CurrentGun.Get() : nullptr;
  if (!autoShootOn || !gun || gun->Info.Type == GunType::Grenade) {
    // Nothing waits while auto-shoot does not apply: a wait begun with another weapon starts over.
    onTarget_ = 0;
    progressShown_ = false;
    progressFill_ = 0;
    return false;
  }
  const float wait = gun->Info.WaitToFireTime;
  const float reach = gun->Info.Type == GunType::Knife ? kKnifeReach : gun->Info.ViewRange;
  const float dt = Engine::Time::DeltaTime();
  if (EnemyUnderCrosshair(reach)) {
    offTarget_ = 0;
    // Capped at the wait so the fill never passes 1: 0.3 s on target of a 0.6 s wait fills half
    // the bar.
    onTarget_ = std::min(onTarget_ + dt, wait);
  } else {
    offTarget_ += dt;
    // A shorter slip off the target keeps the time gathered so far.
    if (offTarget_ > kForgetSeconds) onTarget_ = 0;
  }
  progressShown_ = wait > kShowProgressAbove && onTarget_ > 0;
  progressFill_ = wait > 0 ? onTarget_ / wait : 1.0f;
  // Time kept through a slip does not fire by itself; the enemy must be under the crosshair in
  // this very frame.
  return offTarget_ == 0 && onTarget_ >= wait;
}
