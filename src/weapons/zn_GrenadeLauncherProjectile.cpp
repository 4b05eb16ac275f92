/*
 * Carries one shot record from launch to burst. SetInfo pushes along the current forward axis and
 * starts the age clock, so the shell must be placed and turned before it is called. The first
 * accepted contact hands the record to a pooled explosion and retires the shell.
 */
#include "weapons/zn_GrenadeLauncherProjectile.h"

#include "match/zn_GameManager.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "weapons/zn_ExplosionDamage.h"

void zn_GrenadeLauncherProjectile::SetInfo(const BulletData& data) {
  bulletData_ = data;
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) {
    body->AddForce(transform().Forward() * data.Speed, Engine::Physics::ForceMode::Impulse);
  }
  instanceTime_ = static_cast<float>(Engine::Time::GameTime());
}

void zn_GrenadeLauncherProjectile::OnCollisionEnter(const Engine::Collision& collision) {
  if (!detecting || !collision.gameObject) return;
  const float age = static_cast<float>(Engine::Time::GameTime()) - instanceTime_;
  if (bulletData_.isNetwork && age < kNetworkGraceSeconds) return;
  const Engine::GameObject* shooter = bulletData_.KorvexActor ? bulletData_.KorvexActor->Actor.Get() : nullptr;
  // Compares roots, so a hit on any child collider of the shooter is ignored too.
  if (!bulletData_.isNetwork && &collision.gameObject->transform().Root().gameObject() == shooter) return;
  Burst(collision.point);
  // Keeps further contacts from bursting the shell again; OnEnable re-arms a pooled one.
  detecting = false;
  if (Pooled) {
    gameObject().SetActive(false);
  } else {
    Engine::Destroy(gameObject());
  }
}

void zn_GrenadeLauncherProjectile::Burst(Engine::Vector3 point) {
  zn_ObjectPooling* pools = zn_ObjectPooling::Instance();
  Engine::GameObject* left = pools ? pools->Instantiate(explosionPrefab, point, Engine::Identity()).Get() : nullptr;
  auto* blast = left ? left->GetComponent<zn_ExplosionDamage>() : nullptr;
  if (!blast) return;
  // The blast's OnEnable only marks it pending, so its fields can still be filled in here.
  blast->isNetwork = bulletData_.isNetwork;
  bulletData_.Position = transform().Position();
  blast->explosionRadius = ExplosionRadius;
  blast->SetUp(bulletData_, zn_GameManager::LocalPlayerViewID());
}
