// The shot paths: the four shot-timer paths (machine gun, shotgun, pistol, sniper), bursts, and
// firing one bullet from the camera's aim through the muzzle.
#include <algorithm>

#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_Bullet.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "weapons/zn_HeadAnimator.h"
#include "weapons/zn_WeaponAnimation.h"

namespace {

// A hit closer than this to the muzzle is shot from the camera (the muzzle may be past a wall).
constexpr float kMuzzleClearance = 5.0f;
// Without anything under the crosshair the bullet aims this far ahead of the camera.
constexpr float kFreeAimDistance = 100.0f;
constexpr float kAutoReloadDelay = 0.2f;
constexpr float kBoltWorkSeconds = 0.8f;

// Whether the muzzle pokes into something the eye does not: a wall or stairs beside the player.
// A bullet started there would hit that from inside, whatever the crosshair is on.
bool MuzzleInsideObstacle(Engine::Vector3 eye, Engine::Vector3 muzzle) {
  return Engine::Physics::Linecast(eye, muzzle, nullptr, Weapons::kBulletMask, Engine::Physics::QueryTriggerInteraction::Ignore);
}

}  // namespace

bool zn_Gun::StartTimedShot() { return shotTimer.TryShoot(Info.FireRate); }

void zn_Gun::AnnounceShot() {
  zn_EventHandler::CallFiredEvent(*this);
  if (!presets.recoil.automaticallyComeBack) Kick();
}

void zn_Gun::Kick() {
  if (zn_GunManager* manager = Manager()) manager->feedback.Kicked.Raise(RecoilAmount, RecoilSpeed);
}

void zn_Gun::FinishTimedShot(float autoReloadDelay) {
  UpdateUI();
  PlayShell();
  AnnounceShot();
  if (!isAiming) PlayMuzzleFlash();
  if (ammo.bulletsLeft <= 0 && ammo.numberOfClips > 0 && presets.AutoReload) Reload(autoReloadDelay);
}

void zn_Gun::MachineGunShot() {
  if (!StartTimedShot()) return;
  FireOneBullet();
  --ammo.bulletsLeft;
  PlayFireAudio();
  FinishTimedShot(kAutoReloadDelay);
}

void zn_Gun::ShotgunShot() {
  if (!StartTimedShot()) return;
  // One magazine round per shot, however many pellets it throws.
  const int pellets = std::max(1, presets.pelletsPerShot);
  for (int i = 0; i < pellets; ++i) FireOneBullet();
  if (!presets.useHandsShaker && Animation()) Animation()->Fire();
  PlayFireAudio();
  StartRoutine(SecondFireSound(presets.delayForSecondFireSound));
  --ammo.bulletsLeft;
  FinishTimedShot(presets.delayForSecondFireSound + 0.3f);
}

void zn_Gun::PistolShot() {
  if (!StartTimedShot()) return;
  FireOneBullet();
  if (zn_WeaponAnimation* animation = Animation()) {
    if (isAiming) {
      animation->AimFire();
    } else {
      animation->Fire();
    }
  }
  PlayFireAudio();
  --ammo.bulletsLeft;
  FinishTimedShot(kAutoReloadDelay);
}

void zn_Gun::SniperShot() {
  if (!StartTimedShot()) return;
  FireOneBullet();
  if (!presets.useHandsShaker && Animation()) Animation()->Fire();
  PlayFireAudio();
  StartRoutine(SecondFireSound(presets.delayForSecondFireSound));
  if (presets.semiReloadDuration > 0) {
    StopRoutine(aimBlock_);
    aimBlock_ = StartRoutine(BlockAimFor(presets.semiReloadDuration));
  }
  // The hands work the bolt for as long as the aim is blocked (a fixed while when nothing is blocked).
  if (zn_HeadAnimator* head = Manager() ? Manager()->HeadAnimator() : nullptr) {
    head->Play(zn_HeadAnimator::kSniper, presets.semiReloadDuration > 0 ? presets.semiReloadDuration : kBoltWorkSeconds);
  }
  --ammo.bulletsLeft;
  FinishTimedShot(presets.delayForSecondFireSound + 0.2f);
}

Engine::Routine zn_Gun::SecondFireSound(float delay) {
  co_await Engine::WaitSeconds(delay);
  if (clips_.reload[2] && source_) source_->PlayOneShot(clips_.reload[2]);
}

Engine::Routine zn_Gun::BlockAimFor(float seconds) {
  canAim = false;
  co_await Engine::WaitSeconds(seconds);
  canAim = true;
}

void zn_Gun::StartBurst() {
  if (isBursting) return;
  burstRoutine_ = StartRoutine(Burst());
}

Engine::Routine zn_Gun::Burst() {
  const float now = static_cast<float>(Engine::Time::GameTime());
  if (nextFireTime < now - Info.FireRate) nextFireTime = now - Engine::Time::DeltaTime();
  // Counted over the whole routine, so one press gives one burst; the outer loop then only moves
  // nextFireTime past now, spacing bursts by whole fire intervals.
  int fired = 0;
  while (nextFireTime < static_cast<float>(Engine::Time::GameTime())) {
    while (fired < presets.roundsPerBurst && ammo.bulletsLeft > 0) {
      isBursting = true;
      FireOneBullet();
      --ammo.bulletsLeft;
      PlayShell();
      UpdateUI();
      PlayMuzzleFlash();
      if (zn_WeaponAnimation* animation = Animation()) animation->Fire();
      PlayFireAudio();
      ++fired;
      co_await Engine::WaitSeconds(presets.lagBetweenShots);
      if (ammo.bulletsLeft <= 0) break;
    }
    nextFireTime += Info.FireRate;
    if (ammo.bulletsLeft <= 0 && ammo.numberOfClips > 0 && presets.AutoReload) Reload(kAutoReloadDelay);
    if (Info.FireRate <= 0) break;  // a zero interval would never pass now
  }
  isBursting = false;
}

void zn_Gun::BuildBulletData() {
  BulletData& d = *BulletSettings;
  d.WeaponName = Info.Name;
  d.Damage = static_cast<float>(Damage());
  zn_GunManager* manager = Manager();
  d.Position = manager && manager->playerRoot ? manager->playerRoot->transform().Position() : transform().Position();
  d.ImpactForce = static_cast<float>(presets.impactForce);
  d.MaxSpread = spread.range.y;
  d.Spread = spread.spread;
  d.Speed = presets.bulletSpeed;
  d.distanceDamageReducing = Info.distanceDamageReduceCoef;
  d.headDamageCoef = CurrentUpgrade.headDamageCoef;
  d.LifeTime = static_cast<float>(Info.Range);
  d.WeaponID = GunID;
  d.isNetwork = false;
  d.ActorViewID = zn_GameManager::LocalPlayerViewID();
  zn_GameManager* game = zn_GameManager::Instance();
  d.KorvexActor = game ? game->LocalActor : nullptr;
}

void zn_Gun::FireOneBullet() {
  BuildBulletData();
  zn_GunManager* manager = Manager();
  const Engine::Transform& eye =
      manager && manager->PlayerCamera() ? manager->PlayerCamera()->transform() : transform();
  const Engine::Vector3 origin = eye.Position();
  const Engine::Vector3 forward = eye.Forward();
  const Engine::Vector3 muzzle = MuzzlePosition();
  Engine::Physics::RaycastHit hit;
  Engine::Vector3 position = origin;
  Engine::Quaternion rotation = eye.Rotation();
  Engine::Vector3 aimPoint = origin + forward * kFreeAimDistance;
  if (Engine::Physics::Raycast(origin, forward, &hit, Engine::Physics::kInfinity, Weapons::kAimMask,
                               Engine::Physics::QueryTriggerInteraction::Ignore) &&
      glm::distance(hit.point, muzzle) > kMuzzleClearance && !MuzzleInsideObstacle(origin, muzzle)) {
    position = muzzle;
    rotation = Engine::LookRotation(hit.point - muzzle);
    aimPoint = hit.point;
  }
  if (zn_Bullet* bullet = zn_Bullet::Take(presets.BulletName, position, rotation)) bullet->SetUp(BulletSettings);
  if (manager) {
    manager->feedback.SightFired.Raise();
    manager->feedback.ShotReported.Raise(Info.Type, aimPoint);
  }
}

Engine::Vector3 zn_Gun::MuzzlePosition() const {
  return muzzlePoint ? muzzlePoint->transform().Position() : transform().Position();
}

void zn_Gun::PlayFireAudio() {
  if (!shotSource_ || !clips_.fire) return;
  shotSource_->spread = Engine::Random::Range(1.0f, 1.5f);
  shotSource_->pitch = Engine::Random::Range(1.0f, 1.075f);
  shotSource_->PlayOneShot(clips_.fire);
}

// The model's points as the world camera, which draws the particles, shows them.
Engine::Vector3 zn_Gun::SeenInWorld(Engine::Vector3 modelPoint) const {
  const zn_GunManager* manager = Manager();
  const auto* weapon = manager ? manager->WeaponCamera() : nullptr;
  const auto* world = manager ? manager->PlayerCamera() : nullptr;
  return weapon && world ? Weapons::SeenByWorldCamera(modelPoint, *weapon, *world) : modelPoint;
}

void zn_Gun::PlayMuzzleFlash() { Weapons::EmitMuzzleFlash(SeenInWorld(MuzzlePosition()), transform().Forward()); }

void zn_Gun::PlayShell() {
  Weapons::EmitShell(SeenInWorld(shellPort ? shellPort->transform().Position() : MuzzlePosition()), transform().Right());
}

void zn_Gun::UpdateUI() {
  if (zn_GunManager* manager = Manager()) manager->feedback.WeaponStateChanged.Raise(*this);
}
