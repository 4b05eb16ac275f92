#include "game/BattlePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoaim/TargetableObject.h"
#include "bots/RoomMembersController.h"
#include "controls/Autopilot.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "weapons/WeaponEffects.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

// A route corner counts as reached this close (metres, across the ground).
constexpr float kCornerReach = 0.8f;
constexpr float kEyeHeight = 1.6f;
constexpr float kBodyHalfWidth = 0.3f;  // metres
constexpr float kHeadHalfWidth = 0.12f;  // metres
// Below this share of a magazine the pilot reloads while nobody is in reach.
constexpr float kReloadShare = 0.5f;
// Added to the distance of an enemy the shots do not reach, so that any in reach goes first.
constexpr float kOutOfReach = 1000.0f;

float GroundDistance(Engine::Vector3 a, Engine::Vector3 b) { return glm::length(Engine::Vector2(a.x - b.x, a.z - b.z)); }

// Whether a bullet from `eye` reaches `body` at `point`: the first thing the shot's ray meets is
// the body itself (or nothing), not a wall, a dead body or another bot in the way.
bool ShotReaches(Engine::Vector3 eye, Engine::Vector3 point, const Engine::GameObject& body) {
  Engine::Physics::RaycastHit hit;
  if (!Engine::Physics::Linecast(eye, point, &hit, Weapons::kAimMask, Engine::Physics::QueryTriggerInteraction::Ignore)) {
    return true;
  }
  if (!hit.collider) return false;
  const Engine::Transform& struck = hit.collider->transform();
  return &struck == &body.transform() || struck.IsChildOf(body.transform());
}

}  // namespace

BattlePilot& BattlePilot::Attach(Engine::GameObject& root) {
  auto& pilot = root.AddComponent<BattlePilot>();
  auto* holder = root.GetComponentInChildren<zn_GunManager>();
  pilot.holder_ = holder;
  const auto* camera = holder ? holder->PlayerCamera() : nullptr;
  Engine::GameObject& eye = camera ? camera->gameObject() : root;
  pilot.eye_ = eye;
  pilot.health_ = root.GetComponent<zn_PlayerHealthManager>();
  pilot.pilot_ = Autopilot::Attach(root, eye);
  return pilot;
}

BattlePilot::Sighting BattlePilot::ChooseEnemy() {
  Sighting best;
  const zn_GameManager* manager = zn_GameManager::Instance();
  const auto* members = manager ? dynamic_cast<const Source::Scripts::AI::RoomMembersController*>(
                                      manager->RoomMembersController.Get())
                                : nullptr;
  const Engine::GameObject* eye = eye_.Get();
  if (!members || !eye || !manager->PlayerRoomMember) return best;
  const Engine::Vector3 from = eye->transform().Position();
  const Engine::GameObject* kept = target_.Get();
  float bestScore = std::numeric_limits<float>::max();
  Engine::GameObject* chosen = nullptr;
  for (const RoomMemberPtr& member : members->RoomMembers()) {
    if (!member->IsAlive || !members->IsEnemy(*manager->PlayerRoomMember, *member)) continue;
    Engine::GameObject* body = member->Transform.Get();
    if (!body) continue;
    const Engine::GameObject* aim = member->AimTarget.Get();
    const Engine::Vector3 aimPoint = aim ? aim->transform().Position() : body->transform().Position();
    const float distance = glm::distance(from, aimPoint);
    // The enemy fought last goes first while the shots reach it, then the nearest in reach, then
    // the nearest of all.
    const bool isKept = body == kept;
    if (!isKept && bestScore < kOutOfReach && distance >= bestScore) continue;  // one in reach is nearer
    const bool visible = ShotReaches(from, aimPoint, *body);
    const float score = (visible && isKept) ? -1.0f : distance + (visible ? 0.0f : kOutOfReach);
    if (score >= bestScore) continue;
    bestScore = score;
    best = {aimPoint, body->transform().Position(), distance, true, visible, false};
    chosen = body;
  }
  target_ = best.visible ? chosen : nullptr;
  if (!best.visible || best.distance > kCloseRange) return best;
  // From close by, the head, when a shot reaches it too.
  const auto* zones = chosen->GetComponent<TargetableObject>();
  const Engine::GameObject* head = zones ? zones->_headOrigin.Get() : nullptr;
  if (head && ShotReaches(from, head->transform().Position(), *chosen)) {
    best.aimPoint = head->transform().Position();
    best.head = true;
  }
  return best;
}

Engine::Vector3 BattlePilot::NextCorner(Engine::Vector3 goal) {
  const Engine::Vector3 at = transform().Position();
  replanIn_ -= Engine::Time::DeltaTime();
  if (replanIn_ <= 0.0f) {
    replanIn_ = kReplanSeconds;
    if (auto* navigation = Engine::NavigationScene::Current()) {
      Engine::Navigation::NavPath path;
      // A plan that fails (the feet just off the mesh at a stair's edge) keeps the last route.
      if (navigation->Mesh().CalculatePath(at, goal, path) != Engine::Navigation::PathStatus::PathInvalid &&
          !path.corners.empty()) {
        route_ = std::move(path.corners);
        corner_ = 0;
      }
    }
  }
  while (corner_ < route_.size() && GroundDistance(route_[corner_], at) < kCornerReach) ++corner_;
  return corner_ < route_.size() ? route_[corner_] : goal;
}

void BattlePilot::MoveToward(Engine::Vector3 point, bool run) {
  Autopilot& pilot = *pilot_.Get();
  const Engine::Transform& body = transform();
  Engine::Vector3 way = point - body.Position();
  way.y = 0.0f;
  if (glm::length(way) < 0.05f) {
    pilot.held.move = Engine::Vector2(0.0f);
    return;
  }
  way = glm::normalize(way);
  pilot.held.move = {glm::dot(way, body.Right()), glm::dot(way, body.Forward())};
  // Running is forward only: the pilot runs only when the way is nearly straight ahead.
  pilot.held.run = run && pilot.held.move.y > 0.9f;
}

void BattlePilot::WalkToward(Engine::Vector3 goal) {
  Autopilot& pilot = *pilot_.Get();
  const Engine::Vector3 next = NextCorner(goal);
  pilot.LookAt(next + Engine::Vector3(0.0f, kEyeHeight, 0.0f));
  MoveToward(next, true);
  pilot.held.fire = false;
  pilot.held.aim = false;
}

void BattlePilot::Fight(const Sighting& enemy) {
  Autopilot& pilot = *pilot_.Get();
  pilot.LookAt(enemy.aimPoint);
  pilot.held.aim = true;
  // Fire once the crosshair is on the target: about its half width seen from here, at most kFireCone.
  const float halfWidth = enemy.head ? kHeadHalfWidth : kBodyHalfWidth;
  const float onTarget = std::atan2(halfWidth, std::max(enemy.distance, 0.1f)) * Engine::Rad2Deg;
  pilot.held.fire = pilot.AimError() < std::min(kFireCone, onTarget);
}

zn_Gun* BattlePilot::CurrentGun() const {
  const zn_GunManager* holder = holder_.Get();
  return holder ? holder->CurrentGun.Get() : nullptr;
}

float BattlePilot::HealthShare() const {
  const zn_PlayerHealthManager* health = health_.Get();
  return health && health->maxHealth > 0.0f ? health->health / health->maxHealth : 1.0f;
}

void BattlePilot::LeaveTrail() {
  trailIn_ -= Engine::Time::DeltaTime();
  if (trailIn_ > 0.0f) return;
  trailIn_ = kTrailSeconds;
  // Oldest first: the front is where a fall back goes.
  if (trailCount_ == kTrailLength) std::rotate(trail_.begin(), trail_.begin() + 1, trail_.end());
  trail_[std::min(trailCount_, kTrailLength - 1)] = transform().Position();
  trailCount_ = std::min(trailCount_ + 1, kTrailLength);
}

bool BattlePilot::Recover(const Sighting& enemy) {
  Autopilot& pilot = *pilot_.Get();
  recoveryFor_ += Engine::Time::DeltaTime();
  if (recovery_ == Recovery::None) {
    if (!enemy.visible || trailCount_ == 0 || HealthShare() >= kHurtShare) return false;
    recovery_ = Recovery::FallingBack;
    cover_ = trail_.front();
    recoveryFor_ = 0.0f;
    replanIn_ = 0.0f;
  }
  if (recovery_ == Recovery::FallingBack) {
    // Out of sight, at the place, or too long on the way: wait here.
    if (!enemy.visible || GroundDistance(cover_, transform().Position()) < kCornerReach ||
        recoveryFor_ > kFallBackSeconds) {
      recovery_ = Recovery::Waiting;
      recoveryFor_ = 0.0f;
    } else {
      // Backing off with the view on the enemy, firing as it goes.
      Fight(enemy);
      MoveToward(NextCorner(cover_), false);
      return true;
    }
  }
  if (HealthShare() >= kHealedShare || recoveryFor_ > kWaitSeconds) {
    recovery_ = Recovery::None;
    trailCount_ = 0;
    return false;
  }
  pilot.held.move = Engine::Vector2(0.0f);
  pilot.held.run = false;
  if (enemy.visible) {
    Fight(enemy);  // someone followed: fight it, then go on waiting
  } else {
    pilot.held.fire = false;
    TendWeapon();
  }
  return true;
}

void BattlePilot::TendWeapon() {
  const zn_GunManager* holder = holder_.Get();
  const zn_Gun* gun = CurrentGun();
  // Nothing while a weapon is being drawn or reloaded: one press is enough for either.
  if (!holder || !holder->Ready() || !gun || gun->isReloading) return;
  Autopilot& pilot = *pilot_.Get();
  if (gun->bulletsLeft() == 0 && gun->numberOfClips() == 0) {
    pilot.PressSwitchNext();
  } else if (gun->numberOfClips() > 0 &&
             static_cast<float>(gun->bulletsLeft()) < static_cast<float>(gun->ammo.bulletsPerClip) * kReloadShare) {
    pilot.PressReload();
  }
}

void BattlePilot::Update() {
  Autopilot* pilot = pilot_.Get();
  if (!pilot) return;
  const Sighting enemy = ChooseEnemy();
  if (Recover(enemy)) return;
  if (!enemy.visible) {
    LeaveTrail();
    TendWeapon();
  }
  if (!enemy.found) {
    pilot->held = {};
    pilot->StopLooking();
    return;
  }
  if (!enemy.visible) {
    WalkToward(enemy.feet);
    return;
  }
  replanIn_ = 0.0f;  // plan afresh when the enemy is lost from sight
  pilot->held.move = Engine::Vector2(0.0f);
  pilot->held.run = false;
  Fight(enemy);
}

}  // namespace Korvex
