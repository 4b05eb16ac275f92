// The knife swing and the hand grenade, each also as a quick action from another weapon.
#include <algorithm>

#include "damage/DamageData.h"
#include "inventory/InventorySystem.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "weapons/IBotDamageable.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "weapons/zn_Projectile.h"
#include "weapons/zn_WeaponAnimation.h"

namespace {

// A swing blocks new swings from input this long.
constexpr float kKnifeBlockSeconds = 0.5f;
// Spin of a thrown grenade, radians per second.
constexpr float kGrenadeSpin = 10.0f;

float Now() { return static_cast<float>(Engine::Time::GameTime()); }

}  // namespace

float zn_Gun::Knife_Fire(bool quickFire) {
  const float now = Now();
  // After a long pause the timer is pulled up to just before now, so missed intervals are not owed
  // as extra swings. With a rate of 0.5 at time 10, a timer at 3 becomes one frame before 10,
  // passes the next test and ends near 10.5. A timer at 9.8 is left alone and ends at 10.3, which
  // keeps the rhythm.
  if (nextFireTime < now - Info.FireRate) nextFireTime = now - Engine::Time::DeltaTime();
  // Zero means no swing took place; QuickKnife then waits no time and goes straight to its
  // callback.
  if (nextFireTime >= now) return 0.0f;
  // One swing per call, even with a zero interval that would never move nextFireTime past now.
  isFiring = alreadyKnife = true;
  StartRoutine(ClearKnifeAfter(kKnifeBlockSeconds));
  HitWithKnife();
  zn_WeaponAnimation* animation = Animation();
  const float length = animation ? animation->KnifeFire(quickFire) : 0.0f;
  PlayFireAudio();
  nextFireTime += Info.FireRate;
  if (zn_GunManager* manager = Manager()) {
    manager->feedback.ShotReported.Raise(GunType::Knife, Engine::Vector3{0.0f});
    manager->feedback.SightFired.Raise();
  }
  isFiring = false;
  return length;
}

Engine::Routine zn_Gun::ClearKnifeAfter(float seconds) {
  co_await Engine::WaitSeconds(seconds);
  alreadyKnife = false;
}

// Casts one ray from the player camera, or from the weapon itself without one, as far as
// Info.Range. The tag of the object hit decides the damage interface: BodyPart goes through
// DamageData, AI through DoDamage.
void zn_Gun::HitWithKnife() {
  zn_GunManager* manager = Manager();
  const Engine::Transform& eye =
      manager && manager->PlayerCamera() ? manager->PlayerCamera()->transform() : transform();
  Engine::Physics::RaycastHit hit;
  if (!Engine::Physics::Raycast(eye.Position(), eye.Forward(), &hit, static_cast<float>(Info.Range), Weapons::kAimMask,
                                Engine::Physics::QueryTriggerInteraction::Ignore) ||
      !hit.collider) {
    return;
  }
  Engine::GameObject& target = hit.collider->gameObject();
  zn_GameManager* game = zn_GameManager::Instance();
  // Knife damage is the level's damage: no bonus, no distance fall-off.
  const int damage = CurrentUpgrade.Damage;
  if (target.CompareTag("BodyPart")) {
    if (auto* damageable = target.GetComponent<IKorvexDamageable>()) {
      DamageData d;
      d.Damage = static_cast<float>(damage);
      // Direction carries the position the attack came from, not a unit vector.
      d.Direction = transform().Position();
      d.GunID = GunID;
      d.From = game ? game->LocalName() : std::string();
      d.Cause = DamageCause::Player;
      damageable->ReceiveDamage(std::move(d));
    }
  } else if (target.CompareTag("AI")) {
    if (auto* bot = target.GetComponent<IBotDamageable>()) {
      bot->DoDamage(damage, Info.Name, transform().Position(), zn_GameManager::LocalPlayerViewID(), false,
                    game ? game->LocalTeam : Team::None);
    }
    // Blood appears for anything tagged AI, even when it has no damageable component.
    Weapons::EmitBlood(hit.point, hit.normal);
  }
}

void zn_Gun::FastKnifeFire(std::function<void()> callBack) { StartRoutine(QuickKnife(std::move(callBack))); }

// The callback runs before the knife object is switched off, and it runs even when the fire rate
// refused the swing.
Engine::Routine zn_Gun::QuickKnife(std::function<void()> callBack) {
  const float length = Knife_Fire(true);
  co_await Engine::WaitSeconds(length);
  if (callBack) callBack();
  gameObject().SetActive(false);
}

void zn_Gun::GrenadeFire(bool fastFire) {
  // grenadeFired stays set from here until ReleaseGrenade clears it, so a second press during the
  // wind-up cannot start another throw or spend another grenade from the inventory.
  if (!m_CanFire() || grenadeFired || !FireRatePassed()) return;
  isFiring = grenadeFired = true;
  Source::Scripts::Inventory::InventorySystem::Instance().SpendGrenade();
  if (presets.ThrowByAnimation) {
    // The animation's release moment is the throw: no timed delay of our own.
    nextFireTime = Now() + Info.FireRate;
    if (zn_WeaponAnimation* animation = Animation()) animation->FireGrenade(fastFire);
    // Without the delay ThrowGrenade neither sets nextFireTime nor plays the animation, which is
    // why both are done above.
    StartRoutine(ThrowGrenade(false, fastFire));
  } else {
    StartRoutine(ThrowGrenade(true, fastFire));
  }
}

Engine::Routine zn_Gun::ThrowGrenade(bool withDelay, bool fastFire) {
  float throwLength = 0.0f;
  if (withDelay) {
    nextFireTime = Now() + Info.FireRate;
    zn_WeaponAnimation* animation = Animation();
    throwLength = animation ? animation->FireGrenade(fastFire) : 0.0f;
    // A quick throw also has to wait for the draw animation before the hand can let go.
    const float draw = fastFire && animation ? animation->DrawLength() : 0.0f;
    co_await Engine::WaitSeconds(presets.DelayFire + draw);
  }
  ReleaseGrenade();
  // A quick throw stops here because QuickGrenade reloads the magazine itself and then switches
  // the object off.
  if (fastFire || !presets.AutoReload) co_return;
  // Waits out the rest of the throw animation: with a length of 1.5 and a DelayFire of 0.6, 0.9 s
  // remain. The max covers an animation shorter than the delay.
  if (withDelay) co_await Engine::WaitSeconds(std::max(0.0f, throwLength - presets.DelayFire));
  if (ammo.bulletsLeft > 0) co_return;
  if (ammo.numberOfClips > 0) {
    Reload(0.0f);
  } else if (zn_GunManager* manager = Manager()) {
    // The last grenade is gone: back to the weapon drawn before.
    manager->isWithGrenade = false;
    manager->ChangeCurrentWeaponTo(manager->PreviousGun.Get());
  }
}

// Spawns the grenade and settles the throw's bookkeeping: it takes one round, reports the shot and
// clears both firing flags. It must run once per throw, since each call spends a round. The flags
// are cleared even if no grenade object could be made, so the weapon does not stay locked.
void zn_Gun::ReleaseGrenade() {
  BuildBulletData();
  // The fixed z of 1 keeps the vector from being zero, so it can always be normalised.
  const Engine::Vector3 spin = glm::normalize(Engine::Vector3{Engine::Random::Range(-1.0f, 1.0f),
                                                              Engine::Random::Range(-1.0f, 1.0f), 1.0f}) *
                               kGrenadeSpin;
  const Engine::Transform* parent = transform().Parent();
  const Engine::Quaternion rotation = parent ? parent->Rotation() : transform().Rotation();
  if (Engine::GameObject* thrown = Engine::Templates::Instantiate(grenade)) {
    thrown->transform().SetPositionAndRotation(MuzzlePosition(), rotation);
    thrown->SetActive(true);
    if (auto* body = thrown->GetComponent<Engine::Rigidbody>()) body->SetAngularVelocity(spin);
    if (auto* projectile = thrown->GetComponent<zn_Projectile>()) {
      // The fuse is set before SetUp hands over the shot data.
      projectile->SetFuse(presets.grenade);
      projectile->SetUp(*BulletSettings);
    }
  }
  grenadeFired = false;
  --ammo.bulletsLeft;
  UpdateUI();
  if (zn_GunManager* manager = Manager()) manager->feedback.ShotReported.Raise(GunType::Grenade, MuzzlePosition());
  PlayFireAudio();
  isFiring = false;
  if (ammo.bulletsLeft <= 0) ShowLoadedAmmo();
}

void zn_Gun::FastGrenadeFire(std::function<void()> callBack) { StartRoutine(QuickGrenade(std::move(callBack))); }

Engine::Routine zn_Gun::QuickGrenade(std::function<void()> callBack) {
  zn_WeaponAnimation* animation = Animation();
  // Measured before the throw starts; without an animation the throw's own delay is the whole
  // wait.
  const float length = animation ? animation->FirePlusDrawLength() : presets.DelayFire;
  GrenadeFire(true);
  co_await Engine::WaitSeconds(length);
  // The throw's own wait may end in this same frame after us: the grenade leaves the hand now.
  if (grenadeFired) ReleaseGrenade();
  // Reloads at once without an animation: a magazine of 1 and a reserve of 3 become 0 and 3 after
  // the throw, then 1 and 2, ready for the next use.
  if (ammo.numberOfClips > 0) {
    --ammo.numberOfClips;
    ++ammo.bulletsLeft;
    UpdateUI();
  }
  if (callBack) callBack();
  StopAllRoutines();
  gameObject().SetActive(false);
}
