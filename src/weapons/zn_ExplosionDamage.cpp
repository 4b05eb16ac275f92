#include "weapons/zn_ExplosionDamage.h"

#include <algorithm>
#include <vector>

#include "catalogue/WeaponData.h"
#include "damage/DamageData.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_ObjectPooling.h"
#include "platform/core/OfflineRoom.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "weapons/BlastRules.h"
#include "weapons/IBotAreaDamageable.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/WeaponEffects.h"

namespace {

namespace L = Engine::Physics::Layer;
// Bodies a blast may reach or push: everything queries see.
constexpr std::uint32_t kBlastMask = ~(1u << L::IgnoreRaycast);
// A burst on the ground touches the floor: sight lines start this far above the centre, or the
// floor itself would hide everything.
constexpr float kSightLift = 0.15f;
// A burst this high above the ground or lower marks it.
constexpr float kScorchReach = 1.5f;
// Loose bodies are lifted a little, so a blast throws them rather than sliding them along the floor.
constexpr float kUpwardsModifier = 0.5f;

// The colliders of the last query and the roots a burst has looked at. Kept between bursts, so a
// burst allocates only when it finds more than any burst before it.
std::vector<Engine::Collider*>& Found() {
  static std::vector<Engine::Collider*> found(256);
  return found;
}
std::vector<const Engine::GameObject*>& Visited() {
  static std::vector<const Engine::GameObject*> visited;
  return visited;
}

int OverlapAll(Engine::Vector3 centre, float radius) {
  std::vector<Engine::Collider*>& found = Found();
  for (;;) {
    const int count = Engine::Physics::OverlapSphere(centre, radius, found, kBlastMask,
                                                     Engine::Physics::QueryTriggerInteraction::Ignore);
    if (static_cast<std::size_t>(count) < found.size()) return count;
    found.resize(found.size() * 2);
  }
}

// The point others aim at on a body: its "AimTarget" child, else the collider the blast touched.
Engine::Vector3 AimPointOf(const Engine::GameObject& root, const Engine::Collider& touched) {
  if (const Engine::Transform* aim = root.transform().Find(zn_GameManager::kAimTargetName)) return aim->Position();
  return touched.transform().Position();
}

bool Hidden(Engine::Vector3 centre, Engine::Vector3 aim, const Engine::GameObject& root) {
  centre.y += kSightLift;
  Engine::Physics::RaycastHit hit;
  if (!Engine::Physics::Linecast(centre, aim, &hit, Weapons::kObstacleMask,
                                 Engine::Physics::QueryTriggerInteraction::Ignore) ||
      !hit.collider) {
    return false;
  }
  return &hit.collider->transform().Root().gameObject() != &root;
}

}  // namespace

void zn_ExplosionDamage::SetUp(const BulletData& data, int actorViewID) {
  isFromBot = false;
  isNetwork = data.isNetwork;
  WeaponID = data.WeaponID;
  WeaponName = data.WeaponName;
  ActorViewID = actorViewID;
  if (data.Damage > 0) explosionDamage = data.Damage;
}

void zn_ExplosionDamage::AISetUp(int viewID, Team team, std::string botName) {
  BotName = std::move(botName);
  ActorViewID = viewID;
  isFromBot = true;
  AITeam = team;
}

void zn_ExplosionDamage::Update() {
  if (!pending_) return;
  pending_ = false;
  Burst();
}

void zn_ExplosionDamage::Burst() {
  const Engine::Vector3 centre = transform().Position();
  hurtCount_ = 0;
  const int found = OverlapAll(centre, explosionRadius);
  if (!isNetwork) {
    DoDamage(found);
    ApplyShake();
  }
  PushLooseBodies(found);
  Weapons::ShowExplosion(centre, explosionRadius);
  zn_EventHandler::NoiseMade().Raise(centre, NoiseKind::Blast);
  Engine::Physics::RaycastHit ground;
  if (Engine::Physics::Raycast(centre + Engine::Vector3{0.0f, kSightLift, 0.0f}, Engine::Vec3::Down, &ground,
                               kScorchReach, Weapons::kObstacleMask, Engine::Physics::QueryTriggerInteraction::Ignore)) {
    Weapons::LeaveScorch(ground.point, ground.normal);
  }
  StartRoutine(Disappear());
}

// The weapon a victim's kill feed and kill camera show for this blast: its weapon when the
// catalogue holds it as an explosive, else the explosion's own icon. A bot's hand grenade carries
// an id of the catalogue that is no grenade of ours.
int zn_ExplosionDamage::KillWeaponID() const {
  const auto& weapons = WeaponData::Instance().allWeapons;
  if (WeaponID >= 0 && WeaponID < static_cast<int>(weapons.size())) {
    const GunType type = weapons[static_cast<std::size_t>(WeaponID)].Type;
    if (type == GunType::Grenade || type == GunType::Launcher) return WeaponID;
  }
  return -1 - zn_KillFeed::GetCustomIconIndex("Explosion");
}

void zn_ExplosionDamage::DoDamage(int count) {
  const zn_GameManager* game = zn_GameManager::Instance();
  const Engine::Vector3 centre = transform().Position();
  const float radius = explosionRadius;
  const std::string& weaponName = WeaponName.empty() ? std::string(kDefaultWeaponName) : WeaponName;
  // The dealer is never among its own enemies.
  const Engine::GameObject* dealer = nullptr;
  if (game) dealer = isFromBot ? game->FindActor(BotName) : game->LocalPlayer.Get();
  const std::string& from = isFromBot ? BotName : (game ? game->LocalName() : BotName);
  const KorvexPlayerPtr dealerRecord = game ? game->GetKorvexPlayer(from) : nullptr;

  std::vector<const Engine::GameObject*>& visited = Visited();
  visited.clear();
  const std::vector<Engine::Collider*>& found = Found();
  for (int i = 0; i < count; ++i) {
    Engine::Collider& collider = *found[static_cast<std::size_t>(i)];
    Engine::GameObject& root = collider.transform().Root().gameObject();
    if (std::find(visited.begin(), visited.end(), &root) != visited.end()) continue;
    auto* bot = root.GetComponent<IBotAreaDamageable>();
    auto* player = root.GetComponent<zn_PlayerHealthManager>();
    // A body-wide damage entry on the root before the hit box the sphere touched (whose multiplier
    // is for bullets).
    auto* other = root.GetComponent<IKorvexDamageable>();
    if (!other) other = collider.gameObject().GetComponent<IKorvexDamageable>();
    // Another collider of the same body may be the one with the damage entry.
    if (!bot && !player && !other) continue;
    visited.push_back(&root);
    if (&root == dealer) continue;
    const float distanceSq = Engine::SqrMagnitude(root.transform().Position() - centre);
    if (!Weapons::InBlast(distanceSq, radius)) continue;
    if (Hidden(centre, AimPointOf(root, collider), root)) continue;
    if (bot) {
      bot->DoDamage(static_cast<float>(Weapons::BotBlastDamage(explosionDamage)), weaponName, centre, ActorViewID,
                    isFromBot, false, 0);
      ++hurtCount_;
      continue;
    }
    // A bot's blast spares the player's own side, as its bullets do.
    if (player && isFromBot && AITeam != Team::None && AITeam == player->thisPlayerTeam) continue;
    DamageData d;
    // Bots' bodies without a health of their own (test stand-ins) take the whole damage, too.
    d.Damage = static_cast<float>(collider.gameObject().CompareTag("AI")
                                      ? Weapons::BotBlastDamage(explosionDamage)
                                      : Weapons::PlayerBlastDamage(explosionDamage, radius, std::sqrt(distanceSq)));
    d.Direction = centre;
    d.From = from;
    d.Cause = isFromBot ? DamageCause::Bot : DamageCause::Explosion;
    d.GunID = KillWeaponID();
    d.Actor = Engine::OfflineRoom::LocalPlayer().actorNumber;
    d.KorvexActor = dealerRecord;
    d.ActorViewID = ActorViewID;
    if (player) {
      player->GetDamage(d);
    } else {
      other->ReceiveDamage(std::move(d));
    }
    ++hurtCount_;
  }
}

void zn_ExplosionDamage::ApplyShake() const {
  const zn_GameManager* game = zn_GameManager::Instance();
  const Engine::GameObject* player = game ? game->LocalPlayer.Get() : nullptr;
  if (!player) return;
  const float distanceSq = Engine::SqrMagnitude(player->transform().Position() - transform().Position());
  if (Weapons::InBlast(distanceSq, explosionRadius)) zn_EventHandler::DoPlayerCameraShake(shakerPresent, "shakerKey", 1.0f);
}

void zn_ExplosionDamage::PushLooseBodies(int count) const {
  if (!(explosionForce > 0.0f)) return;
  const std::vector<Engine::Collider*>& found = Found();
  for (int i = 0; i < count; ++i) {
    Engine::Rigidbody* body = found[static_cast<std::size_t>(i)]->attachedRigidbody();
    if (!body || body->IsKinematic()) continue;
    body->AddExplosionForce(explosionForce, transform().Position(), explosionRadius, kUpwardsModifier,
                            Engine::Physics::ForceMode::Impulse);
  }
}

Engine::Routine zn_ExplosionDamage::Disappear() {
  co_await Engine::WaitSeconds(DisappearIn * 0.5f);
  if (!zn_ObjectPooling::Release(gameObject())) Engine::Destroy(gameObject());
}
