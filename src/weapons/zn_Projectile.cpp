/*
 * Launches a thrown object, bursts it once and hands the throw's data to whatever the burst leaves
 * behind. SetUp copies the weapon data and starts the fuse routine, unless OnHit leaves the burst
 * to OnCollisionEnter. Both paths meet in Explode, where burst_ admits only the first. The bot
 * identity from AISetUp is read only at the burst, so it has to be set before then.
 */
#include "weapons/zn_Projectile.h"

#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "weapons/zn_DamageArea.h"
#include "weapons/zn_ExplosionDamage.h"

void zn_Projectile::SetFuse(const ThrownProjectile& settings) {
  TimeToExploit = settings.TimeToExploit;
  explosionRadius = settings.explosionRadius;
}

void zn_Projectile::SetUp(const BulletData& data) {
  damage = data.Damage;
  impactForce = data.ImpactForce;
  speed = data.Speed;
  ID = data.WeaponID;
  mName = data.WeaponName;
  isNetwork = data.isNetwork;
  direction = transform().Forward();
  velocity = speed * direction;
  // At speed 75 the body starts at 76, while the velocity field keeps 75.
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) body->SetVelocity(velocity + direction);
  // OnHit is read here, so it must be set before SetUp; setting it later leaves the fuse running.
  if (!OnHit) StartRoutine(Counter());
}

void zn_Projectile::AISetUp(int viewID, Team team, std::string botName) {
  AIFrom = true;
  AIViewID = viewID;
  AITeam = team;
  BotName = std::move(botName);
}

void zn_Projectile::FixedUpdate() {
  if (auto* body = gameObject().GetComponent<Engine::Rigidbody>()) body->AddTorque(Engine::Vector3{0.0f, kSpinTorque, 0.0f});
}

Engine::Routine zn_Projectile::Counter() {
  // Counted down once a second, first a second after the throw.
  do {
    co_await Engine::WaitSeconds(1.0f);
    // A fuse of 3 bursts after three waits; a fuse of 0 drops to -1 after the first wait and
    // bursts then.
    --TimeToExploit;
  } while (TimeToExploit > 0);
  Explode(transform().Position(), Engine::Identity());
}

void zn_Projectile::OnCollisionEnter(const Engine::Collision& collision) {
  // Touching another object tagged Projectile does not burst it, so grenades thrown together can
  // collide in flight.
  if (!OnHit || burst_ || !collision.gameObject || collision.gameObject->CompareTag("Projectile")) return;
  // The normal points toward this projectile: the burst faces away from the surface it met.
  const Engine::Vector3 normal = glm::length(collision.normal) > 0.0f ? collision.normal : -direction;
  Explode(collision.point, Engine::LookRotation(normal));
  if (Engine::Rigidbody* hit = collision.rigidbody; hit && !hit->IsKinematic() && impactForce > 0.0f) {
    hit->AddForce(transform().Forward() * impactForce, Engine::Physics::ForceMode::Impulse);
  }
}

void zn_Projectile::Explode(Engine::Vector3 position, Engine::Quaternion rotation) {
  if (burst_) return;
  // Set before anything is spawned, so a second contact or the end of the fuse cannot leave
  // another explosion.
  burst_ = true;
  StopAllRoutines();
  Engine::Destroy(gameObject());
  Engine::GameObject* left = explosion.empty() ? nullptr : Engine::Templates::Instantiate(explosion);
  if (!left) return;
  left->transform().SetPositionAndRotation(position, rotation);
  if (m_Type == ProjectileType::Grenade) {
    if (auto* blast = left->GetComponent<zn_ExplosionDamage>()) ArmExplosion(*blast);
  } else if (m_Type == ProjectileType::Molotov) {
    if (auto* fire = left->GetComponentInChildren<zn_DamageArea>(true)) {
      const zn_GameManager* game = zn_GameManager::Instance();
      fire->SetInfo(AIFrom ? BotName : (game ? game->LocalName() : std::string()), isNetwork);
    }
  }
  // Activated last, after the damage, dealer or owner has been written.
  left->SetActive(true);
}

void zn_Projectile::ArmExplosion(zn_ExplosionDamage& blast) const {
  blast.isNetwork = isNetwork;
  blast.WeaponID = ID;
  blast.WeaponName = mName;
  blast.explosionDamage = damage;
  if (explosionRadius > 0.0f) blast.explosionRadius = explosionRadius;
  if (AIFrom) {
    blast.AISetUp(AIViewID, AITeam, BotName);
  } else {
    blast.ActorViewID = zn_GameManager::LocalPlayerViewID();
  }
}
