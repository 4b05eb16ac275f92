#include "weapons/zn_GrenadeLauncherProjectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "weapons/Explosion.h"

namespace {
// A replayed shot ignores contacts this soon after its launch (it starts inside the shooter).
constexpr float kNetworkGraceSeconds = 0.005f;
}  // namespace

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
  if (!bulletData_.isNetwork && &collision.gameObject->transform().Root().gameObject() == shooter) return;
  detecting = false;
  bulletData_.Position = transform().Position();
  Weapons::Explode({collision.point, ExplosionRadius, bulletData_.Damage, bulletData_.ImpactForce}, bulletData_,
                   shooter);
  if (Pooled) {
    gameObject().SetActive(false);
  } else {
    Engine::Destroy(gameObject());
  }
}
