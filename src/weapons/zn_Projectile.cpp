#include "weapons/zn_Projectile.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Components.h"
#include "weapons/Explosion.h"

void zn_Projectile::SetFuse(const ThrownProjectile& settings) {
  TimeToExploit = settings.TimeToExploit;
  explosionRadius = settings.explosionRadius;
}

void zn_Projectile::SetUp(const BulletData& data) {
  data_ = data;
  const Engine::Vector3 direction = transform().Forward();
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) body->SetVelocity(direction * (data.Speed + 1.0f));
  StartRoutine(Counter());
}

void zn_Projectile::FixedUpdate() {
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) body->AddTorque(Engine::Vector3{0.0f, kSpinTorque, 0.0f});
}

Engine::Routine zn_Projectile::Counter() {
  // Counted down once a second, first a second after the throw.
  do {
    co_await Engine::WaitSeconds(1.0f);
    --TimeToExploit;
  } while (TimeToExploit > 0);
  Explode();
}

void zn_Projectile::Explode() {
  if (burst_) return;
  burst_ = true;
  const Engine::GameObject* thrower = data_.KorvexActor ? data_.KorvexActor->Actor.Get() : nullptr;
  Weapons::Explode({transform().Position(), explosionRadius, data_.Damage, data_.ImpactForce}, data_, thrower);
  Engine::Destroy(gameObject());
}
