/*
 * Builds the thrown and launched projectiles, the blasts, fires and clouds they leave, and the
 * marks on surfaces. Each builder assembles an inactive object from components, taking most effect
 * sizes and times from ProjectileTuning, and is registered under a template name. Those names tie
 * the pieces together: a thrown projectile carries the template name of what it leaves, the
 * launcher grenade a pool name. EnsureProjectilePools creates the pools from the registered names,
 * so registration has to come before any object is made from them. LeaveScorch and LeaveBulletHole
 * then draw marks from those pools.
 */
#include "weapons/ProjectileTemplates.h"

#include <string>

#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "weapons/DestroyAfter.h"
#include "weapons/EffectEmitter.h"
#include "weapons/ProjectileTuning.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_DamageArea.h"
#include "weapons/zn_ExplosionDamage.h"
#include "weapons/zn_GrenadeLauncher.h"
#include "weapons/zn_GrenadeLauncherProjectile.h"
#include "weapons/zn_Projectile.h"

namespace Weapons {
namespace {

namespace L = Engine::Physics::Layer;

// How thick the flames and the cloud are: bursts of particles a second over the patch.
constexpr float kFlameBurstsPerSecond = 14.0f;
constexpr float kSmokeBurstsPerSecond = 3.0f;

// A small ball on the projectile layer, bouncing a little; inactive until placed.
Engine::GameObject& Ball(const char* name, float radius, float mass) {
  Engine::GameObject& ball = Engine::GameObject::Create(name);
  ball.SetActive(false);
  ball.SetLayer(L::Projectile);
  ball.SetTag("Projectile");
  auto& collider = ball.AddComponent<Engine::SphereCollider>();
  collider.radius = radius;
  collider.material.bounciness = 0.3f;
  // Called after the radius and bounciness are set, so that the shape is rebuilt with both.
  collider.RefreshShape();
  auto& body = ball.AddComponent<Engine::Rigidbody>();
  body.SetMass(mass);
  // A ball this small can cross a thin wall between two physics steps: at 30 m/s and a 0.02 s step
  // it moves 0.6 m, several times its own diameter.
  body.continuousCollision = true;
  return ball;
}

// Common body of the three hand-thrown projectiles; they differ in type, in whether they burst on
// impact and in what they leave. `leaves` is copied into the component's own string, so the view
// need not outlive the call.
Engine::GameObject& Thrown(const char* name, ProjectileType type, bool onHit, std::string_view leaves) {
  Engine::GameObject& ball = Ball(name, 0.07f, 0.4f);
  auto& projectile = ball.AddComponent<zn_Projectile>();
  projectile.m_Type = type;
  projectile.OnHit = onHit;
  projectile.explosion = std::string(leaves);
  return ball;
}

Engine::GameObject* BuildHandGrenade(std::string_view) {
  return &Thrown("HandGrenade", ProjectileType::Grenade, false, kExplosionTemplate);
}
Engine::GameObject* BuildMolotov(std::string_view) {
  return &Thrown("Molotov", ProjectileType::Molotov, true, "Weapons/Fire");
}
Engine::GameObject* BuildSmokeGrenade(std::string_view) {
  Engine::GameObject& ball = Thrown("SmokeGrenade", ProjectileType::Smoke, false, "Weapons/Smoke");
  // Only the smoke grenade takes its fuse from the tuning; the other two keep the component's own
  // TimeToExploit. The lookup can't come back empty, as Thrown has just added the component.
  ball.GetComponent<zn_Projectile>()->TimeToExploit = ProjectileTuning::Instance().smoke.TimeToExploit;
  return &ball;
}

Engine::GameObject* BuildLauncherGrenade(std::string_view) {
  Engine::GameObject& grenade = Ball("LauncherGrenade", 0.05f, 1.0f);
  // This is a pool name, not a template name as in Thrown, so the pool from EnsureProjectilePools
  // has to exist under the same key.
  grenade.AddComponent<zn_GrenadeLauncherProjectile>().explosionPrefab = std::string(kExplosionPool);
  return &grenade;
}

Engine::GameObject* BuildExplosion(std::string_view) {
  Engine::GameObject& blast = Engine::GameObject::Create("Explosion");
  blast.SetActive(false);
  const ExplosionTuning& tuning = ProjectileTuning::Instance().explosion;
  // Only the shake, lifetime and push are set here; the blast's damage and reach are not part of
  // this template's tuning.
  auto& explosion = blast.AddComponent<zn_ExplosionDamage>();
  explosion.shakerPresent = tuning.shake;
  explosion.DisappearIn = tuning.DisappearIn;
  explosion.explosionForce = tuning.explosionForce;
  return &blast;
}

// Particles over a patch of `radius` for `seconds`, then the object goes.
void Lasting(Engine::GameObject& object, const Engine::Render::EmitterSettings& settings, float burstsPerSecond,
             float radius, float seconds) {
  // The emitter and the lifetime are set together so that both cover the same object: a default
  // fire gives about 14 * 8 = 112 bursts before it goes, a default cloud 3 * 12 = 36.
  auto& emitter = object.AddComponent<EffectEmitter>();
  emitter.settings = settings;
  emitter.burstsPerSecond = burstsPerSecond;
  emitter.spreadRadius = radius;
  object.AddComponent<DestroyAfter>().destroyAfter = seconds;
}

Engine::GameObject* BuildFire(std::string_view) {
  const FireTuning& tuning = ProjectileTuning::Instance().fire;
  Engine::GameObject& fire = Engine::GameObject::Create("Fire");
  fire.SetActive(false);
  // On the projectiles' layer the zone meets the player's capsule and the bots' hit boxes, which
  // meet nothing else; queries pass through it, as they ignore triggers.
  fire.SetLayer(L::Projectile);
  auto& zone = fire.AddComponent<Engine::BoxCollider>();
  // The defaults give a box of 5 x 1.5 x 5 m, raised by half its height so that its bottom lies at
  // the object's origin. Being square, it reaches about 3.5 m from the centre at its corners,
  // beyond the 2.5 m radius given to the flames.
  zone.size = {2.0f * tuning.radius, tuning.height, 2.0f * tuning.radius};
  zone.center = {0.0f, tuning.height * 0.5f, 0.0f};
  zone.SetTrigger(true);
  zone.RefreshShape();
  auto& area = fire.AddComponent<zn_DamageArea>();
  // Repeting makes Damage an amount per tick while someone stays inside, rather than a single hit
  // on entry.
  area.m_Type = AreaType::Repeting;
  area.Damage = tuning.Damage;
  Lasting(fire, FlameSettings(tuning.radius), kFlameBurstsPerSecond, tuning.radius, tuning.seconds);
  return &fire;
}

// Has no collider and no damage area, so the cloud is purely visual.
Engine::GameObject* BuildSmoke(std::string_view) {
  const SmokeTuning& tuning = ProjectileTuning::Instance().smoke;
  Engine::GameObject& smoke = Engine::GameObject::Create("Smoke");
  smoke.SetActive(false);
  Lasting(smoke, SmokeSettings(tuning.radius), kSmokeBurstsPerSecond, tuning.radius, tuning.seconds);
  return &smoke;
}

// A flat dark disc of `radius` just off the surface, drawn by the world camera, touched by nothing.
// The disc lies in the object's XY plane, so the object's forward axis is the surface normal.
Engine::GameObject& Mark(const char* name, float radius, float lifeTime) {
  Engine::GameObject& mark = Engine::GameObject::Create(name);
  mark.SetActive(false);
  mark.SetLayer(L::IgnoreRaycast);
  Engine::Render::Material soot;
  soot.color = {0.09f, 0.08f, 0.07f, 1.0f};
  soot.texture = Engine::Render::ProceduralTexture::Noise;
  soot.secondColor = {0.03f, 0.03f, 0.03f, 1.0f};
  soot.textureScale = 3.0f;
  // The disc is a child so that its turn and lift stay local: placing a mark overwrites the root's
  // pose and would wipe them out if they were set there.
  Engine::GameObject& disc = Engine::GameObject::Create("Soot", &mark.transform());
  disc.SetLayer(L::IgnoreRaycast);
  // Turns the cylinder's axis from Y to Z, so that its flat face looks along the root's forward
  // axis.
  disc.transform().SetLocalRotation(Engine::Euler(90.0f, 0.0f, 0.0f));
  // The lift keeps the disc from flickering against the surface and grows with its size: 0.022 m
  // for a scorch of radius 1.2, 0.0105 m for a bullet hole of 0.05.
  disc.transform().SetLocalPosition({0.0f, 0.0f, 0.01f + radius * 0.01f});
  disc.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Cylinder(radius, 0.005f, 12), soot);
  mark.AddComponent<DecalDestroyer>().lifeTime = lifeTime;
  return mark;
}

Engine::GameObject* BuildScorch(std::string_view) {
  const MarkTuning& tuning = ProjectileTuning::Instance().scorch;
  return &Mark("Scorch", tuning.radius, tuning.seconds);
}
Engine::GameObject* BuildBulletHole(std::string_view) {
  const MarkTuning& tuning = ProjectileTuning::Instance().bulletHole;
  return &Mark("BulletHole", tuning.radius, tuning.seconds);
}

void LeaveMark(std::string_view pool, Engine::Vector3 point, Engine::Vector3 normal) {
  zn_ObjectPooling* pools = zn_ObjectPooling::Instance();
  // Battles add the pools with the weapons; elsewhere nothing is marked.
  if (pools && pools->Capacity(pool) > 0) pools->Instantiate(pool, point, Engine::LookRotation(normal));
}

}  // namespace

// "Weapons/Fire" and "Weapons/Smoke" are also spelled out in the molotov and smoke grenade
// builders, so a rename has to be made in both places.
void RegisterProjectileTemplates() {
  Engine::Templates::Register("Weapons/HandGrenade", BuildHandGrenade);
  Engine::Templates::Register("Weapons/Molotov", BuildMolotov);
  Engine::Templates::Register("Weapons/SmokeGrenade", BuildSmokeGrenade);
  Engine::Templates::Register(std::string(zn_GrenadeLauncher::kProjectileTemplate), BuildLauncherGrenade);
  Engine::Templates::Register(std::string(kExplosionTemplate), BuildExplosion);
  Engine::Templates::Register("Weapons/Fire", BuildFire);
  Engine::Templates::Register("Weapons/Smoke", BuildSmoke);
  Engine::Templates::Register(std::string(kScorchTemplate), BuildScorch);
  Engine::Templates::Register(std::string(kBulletHoleTemplate), BuildBulletHole);
}

void EnsureProjectilePools() {
  if (zn_ObjectPooling* pools = zn_ObjectPooling::Instance()) {
    const ProjectileTuning& tuning = ProjectileTuning::Instance();
    // Unlike the two mark pools, this one names no reuse policy and takes AddPool's default.
    pools->AddPool(std::string(kExplosionPool), std::string(kExplosionTemplate), tuning.explosion.prewarm);
    // Marks on walls: when many are out, the oldest one goes to make room for the newest.
    pools->AddPool(std::string(kScorchPool), std::string(kScorchTemplate), tuning.scorch.prewarm, WhenPoolDry::ReuseOldest);
    pools->AddPool(std::string(kBulletHolePool), std::string(kBulletHoleTemplate), tuning.bulletHole.prewarm,
                   WhenPoolDry::ReuseOldest);
  }
}

void LeaveScorch(Engine::Vector3 point, Engine::Vector3 normal) { LeaveMark(kScorchPool, point, normal); }

void LeaveBulletHole(Engine::Vector3 point, Engine::Vector3 normal) { LeaveMark(kBulletHolePool, point, normal); }

}  // namespace Weapons
