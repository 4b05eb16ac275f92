/*
 * Flies a bullet in straight steps and settles what its hit does. Take() supplies the object,
 * SetUp() arms it with the shot record, and AISetUp() additionally marks a bot's shot. From then
 * on Update() casts a line over each frame's step; a hit goes through OnHit(), which picks the
 * damage path by the tag of the collider's object. Finish() ends the flight after a hit, at the
 * end of the reach or by age. The shot record doubles as the in-flight flag: without it Update()
 * does nothing.
 */
#include "weapons/zn_Bullet.h"

#include <cmath>

#include "catalogue/GameData.h"
#include "damage/DamageData.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/zn_GunManager.h"

namespace {

constexpr std::string_view kBodyPartTag = "BodyPart";
constexpr std::string_view kBotTag = "AI";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kBloodPool = "blood";

// The record a hit hands to the hit box; the caller sets the damage and the cause.
DamageData DamageFrom(const BulletData& shot) {
  // Direction receives the shot's Position, a point in the world rather than a unit vector. From
  // stays empty when the shot has no actor.
  DamageData d;
  d.HeadDamageCoef = shot.headDamageCoef;
  d.Direction = shot.Position;
  d.KorvexActor = shot.KorvexActor;
  d.ActorViewID = shot.ActorViewID;
  d.GunID = shot.WeaponID;
  if (shot.KorvexActor) d.From = shot.KorvexActor->Name;
  return d;
}

IKorvexDamageable* DamageableOf(const Engine::Physics::RaycastHit& hit) {
  return hit.collider ? hit.collider->gameObject().GetComponent<IKorvexDamageable>() : nullptr;
}

}  // namespace

// The template is used only when there is no pool of that name with room for copies. A pool that
// exists but yields nothing gives null, so callers must check the result.
zn_Bullet* zn_Bullet::Take(std::string_view poolName, Engine::Vector3 position, Engine::Quaternion rotation) {
  Engine::GameObject* object = nullptr;
  if (zn_ObjectPooling* pools = zn_ObjectPooling::Instance(); pools && pools->Capacity(poolName) > 0) {
    object = pools->Instantiate(poolName, position, rotation).Get();
  } else {
    object = Engine::Templates::Instantiate(zn_GunManager::kBulletTemplate);
    if (object) object->transform().SetPositionAndRotation(position, rotation);
  }
  return object ? object->GetComponent<zn_Bullet>() : nullptr;
}

// The object must already stand at its final rotation, since both flight vectors are turned by it
// here. Age and distance restart because a pooled object carries the values of its last flight.
void zn_Bullet::SetUp(std::shared_ptr<BulletData> data) {
  data_ = std::move(data);
  const float u = Engine::Random::Range(-data_->MaxSpread, data_->MaxSpread);
  const float v = Engine::Random::Range(-data_->MaxSpread, data_->MaxSpread);
  const Engine::Quaternion rotation = transform().Rotation();
  // The random factor is scaled by Spread on each axis: with MaxSpread 0.5 and Spread 2, the drift
  // is at most 1 unit per second sideways and as much up or down.
  deviation_ = rotation * Engine::Vector3{data_->Spread * u, data_->Spread * v, 1.0f};
  velocity_ = rotation * Engine::Vector3{0.0f, 0.0f, data_->Speed};
  age_ = 0;
  travelled_ = 0;
  tracer_ = zn_GameData::InstanceOrDefaults().BulletTracer;
}

void zn_Bullet::AISetUp(const RoomMember& bot) {
  AIFrom = bot.Name;
  AITeam = static_cast<Team>(bot.Team);
  // Adds the Player layer for this flight only; Finish() restores the plain mask, so a bot's shot
  // needs this call each time.
  hitMask = Weapons::kBulletMask | (1u << Engine::Physics::Layer::Player);
}

void zn_Bullet::Update() {
  if (!data_) return;
  const float dt = Engine::Time::DeltaTime();
  age_ += dt;
  const Engine::Vector3 from = transform().Position();
  const Engine::Vector3 step = (velocity_ + deviation_) * dt;
  Engine::Physics::RaycastHit hit;
  // Casting over the whole step keeps fast bullets from skipping thin bodies: at speed 100 and a
  // 0.02 s frame the bullet moves about 2 units at once.
  if (Engine::Physics::Linecast(from, from + step, &hit, hitMask, Engine::Physics::QueryTriggerInteraction::Ignore)) {
    if (tracer_) Weapons::EmitTracer(from, hit.point);
    transform().SetPosition(hit.point);
    // Must run before Finish(), which drops the record that the damage methods read.
    OnHit(hit);
    Finish();
    return;
  }
  if (tracer_) Weapons::EmitTracer(from, from + step);
  transform().SetPosition(from + step);
  travelled_ += glm::length(step);
  // The record's life is the weapon's reach in world units.
  const bool outOfRange = data_->LifeTime > 0 && travelled_ > data_->LifeTime;
  // A LifeTime of 0 or less sets no reach, which leaves the age limit as the only end for a bullet
  // that hits nothing.
  if (outOfRange || age_ >= kLifeSeconds) Finish();
}

void zn_Bullet::OnHit(const Engine::Physics::RaycastHit& hit) {
  if (!data_->isNetwork && hit.rigidbody && !hit.rigidbody->IsKinematic()) {
    // Scaled so that force times physics step stays the same: a 0.02 s step gives ImpactForce
    // itself, a 0.01 s step gives twice that for half as long.
    const float force = data_->ImpactForce * 0.02f / Engine::Time::FixedDeltaTime();
    hit.rigidbody->AddForceAtPosition(glm::normalize(velocity_) * force, hit.point);
  }
  if (!hit.collider) return;
  const Engine::GameObject& target = hit.collider->gameObject();
  if (target.CompareTag(kBodyPartTag)) {
    DamageBodyPart(hit);
  } else if (target.CompareTag(kBotTag)) {
    DamageBot(hit);
  } else if (target.CompareTag(kPlayerTag)) {
    DamagePlayer(hit);
  } else {
    Weapons::EmitImpact(target.Tag(), hit.point, hit.normal);
    // Only the static world keeps a mark: a hole on a moving body would float in the air.
    if (!hit.rigidbody) Weapons::LeaveBulletHole(hit.point, hit.normal);
  }
}

void zn_Bullet::DamageBot(const Engine::Physics::RaycastHit& hit) {
  const BulletData& shot = *data_;
  if (!shot.KorvexActor) {
    FDebug::LogError("Korvex actor has not been assigned");
    return;
  }
  Engine::GameObject& target = hit.collider->gameObject();
  // A bot's muzzle may lie inside or near its own colliders, so a hit on the shooter's own body
  // deals nothing.
  if (shot.KorvexActor->Name == target.transform().Root().gameObject().Name()) return;
  // Fall-off is measured from where the shot was fired to the target object's position, not to the
  // point of impact.
  const float factor = shot.CalculateDamageReduce(glm::distance(shot.Position, target.transform().Position()));
  if (IKorvexDamageable* damageable = DamageableOf(hit)) {
    DamageData d = DamageFrom(shot);
    // Rounded up, so fall-off leaves whole numbers: 25 damage at a factor of 0.5 is 12.5 and deals
    // 13.
    d.Damage = std::ceil(shot.Damage * factor);
    d.Cause = shot.KorvexActor->isRealPlayer ? DamageCause::Player : DamageCause::Bot;
    damageable->ReceiveDamage(std::move(d));
  }
  PlaceBlood(hit);
}

void zn_Bullet::DamageBodyPart(const Engine::Physics::RaycastHit& hit) {
  const BulletData& shot = *data_;
  // A network shot is for show on body parts: it deals no damage and leaves no blood here.
  if (shot.isNetwork) return;
  const Engine::GameObject& target = hit.collider->gameObject();
  const float factor = shot.CalculateDamageReduce(glm::distance(shot.Position, target.transform().Position()));
  if (IKorvexDamageable* damageable = DamageableOf(hit)) {
    DamageData d = DamageFrom(shot);
    d.Damage = std::ceil(shot.Damage * factor);
    d.Cause = DamageCause::Player;
    damageable->ReceiveDamage(std::move(d));
  }
  if (zn_GameData::InstanceOrDefaults().ShowBlood) PlaceBlood(hit);
}

void zn_Bullet::DamagePlayer(const Engine::Physics::RaycastHit& hit) {
  const BulletData& shot = *data_;
  // An empty AIFrom means the shot was not marked by AISetUp(), and such a shot never hurts the
  // player.
  if (shot.isNetwork || AIFrom.empty()) return;
  auto* health = hit.collider->transform().Root().gameObject().GetComponent<zn_PlayerHealthManager>();
  // No fall-off: a bot's tier damage is what it deals at any distance.
  if (health) health->GetBotBulletDamage(shot.Damage, AIFrom, AITeam, shot.Position, shot.WeaponID);
}

// The pooled "blood" copy sprays as it is taken; the spray is emitted here only when the battle
// keeps no such pool, so a hit shows its blood once.
void zn_Bullet::PlaceBlood(const Engine::Physics::RaycastHit& hit) {
  zn_ObjectPooling* pools = zn_ObjectPooling::Instance();
  Engine::GameObject* blood = nullptr;
  if (pools && pools->Capacity(kBloodPool) > 0) {
    const Engine::Quaternion turn(Engine::Vec3::Up, hit.normal);  // from up to the normal
    blood = pools->Instantiate(kBloodPool, hit.point, turn).Get();
  }
  if (blood) {
    // Attached to the collider that was hit, so the blood moves along with the body.
    blood->transform().SetParent(&hit.collider->transform());
  } else {
    Weapons::EmitBlood(hit.point, hit.normal);
  }
}

void zn_Bullet::Finish() {
  // Dropping the record first leaves the bullet inert, even if Update() reaches it again before it
  // is gone.
  data_.reset();
  // A pooled bullet comes back for anyone: the next shot may be the player's.
  AIFrom.clear();
  AITeam = Team::None;
  hitMask = Weapons::kBulletMask;
  // Release() reports false for an object that no pool took back, such as one made from the
  // template, and that one is destroyed instead.
  if (!zn_ObjectPooling::Release(gameObject())) Engine::Destroy(gameObject());
}
