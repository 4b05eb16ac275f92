/*
 * Resolves a blast in one pass over the colliders that a sphere query finds. Explode shows the
 * flash and plays the sound, then pushes loose bodies and damages each root object at most once,
 * leaving out the thrower and whatever Hidden finds behind an obstacle. Damage does not fall off
 * with distance. All working state is local to the call, so blasts do not affect each other's
 * bookkeeping.
 */
#include "weapons/Explosion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "damage/DamageData.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "weapons/IBotDamageable.h"
#include "weapons/WeaponEffects.h"

namespace Weapons {
namespace {

constexpr std::size_t kMaxColliders = 128;
constexpr std::uint32_t kBlastMask = ~(1u << Engine::Physics::Layer::IgnoreRaycast);

// A grenade at rest touches the floor: its sight lines start a little above it, or the floor itself
// would hide everything.
constexpr float kSightLift = 0.15f;

bool Hidden(Engine::Vector3 center, const Engine::Collider& collider) {
  center.y += kSightLift;
  Engine::Physics::RaycastHit hit;
  const Engine::Vector3 target = collider.transform().Position();
  if (!Engine::Physics::Linecast(center, target, &hit, kObstacleMask, Engine::Physics::QueryTriggerInteraction::Ignore)) {
    return false;
  }
  // The line runs to the collider's own position, so it may meet that very collider first; only a
  // different one counts as cover.
  return hit.collider != &collider;
}

}  // namespace

int Explode(const Blast& blast, const BulletData& shot, const Engine::GameObject* thrower) {
  EmitExplosion(blast.center);
  if (auto clip = Engine::Audio::Clips::Get("explosion_1")) Engine::AudioSource::PlayClipAtPoint(clip, blast.center);
  std::array<Engine::Collider*, kMaxColliders> found{};
  const int count = Engine::Physics::OverlapSphere(blast.center, blast.radius, found, kBlastMask,
                                                   Engine::Physics::QueryTriggerInteraction::Ignore);
  // One hit per body: the first of its hit boxes the blast reaches.
  std::array<const Engine::GameObject*, kMaxColliders> hurt{};
  int hurtCount = 0;
  for (int i = 0; i < count; ++i) {
    Engine::Collider& collider = *found[static_cast<std::size_t>(i)];
    // The push comes before the damage filters, so props that take no damage and bodies behind
    // cover are moved too.
    if (Engine::Rigidbody* body = collider.attachedRigidbody(); body && !body->IsKinematic() && blast.force > 0) {
      body->AddExplosionForce(blast.force, blast.center, blast.radius, 0.5f, Engine::Physics::ForceMode::Impulse);
    }
    // Hit boxes of one character share a root, which makes the root the identity for both the
    // thrower test and the one-hit rule.
    const Engine::GameObject* root = &collider.transform().Root().gameObject();
    if (root == thrower) continue;
    auto* damageable = collider.gameObject().GetComponent<IKorvexDamageable>();
    auto* bot = collider.gameObject().GetComponent<IBotDamageable>();
    if (!damageable && !bot) continue;
    if (std::find(hurt.begin(), hurt.begin() + hurtCount, root) != hurt.begin() + hurtCount) continue;
    if (Hidden(blast.center, collider)) continue;
    // Recorded only after the sight test: if the first of three hit boxes is covered and the
    // second is exposed, the second takes the damage and the third is skipped.
    hurt[static_cast<std::size_t>(hurtCount++)] = root;
    // The fraction is dropped for both kinds of target: 79.9 deals 79.
    const int damage = static_cast<int>(std::trunc(blast.damage));
    if (bot) {
      bot->DoDamage(damage, shot.WeaponName, blast.center, shot.ActorViewID, false,
                   shot.KorvexActor ? shot.KorvexActor->Team : Team::None);
    } else {
      DamageData d;
      d.Damage = static_cast<float>(damage);
      d.Direction = blast.center;
      d.Cause = DamageCause::Explosion;
      d.GunID = shot.WeaponID;
      d.KorvexActor = shot.KorvexActor;
      d.ActorViewID = shot.ActorViewID;
      if (shot.KorvexActor) d.From = shot.KorvexActor->Name;
      damageable->ReceiveDamage(std::move(d));
    }
  }
  return hurtCount;
}

}  // namespace Weapons
