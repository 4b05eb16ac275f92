#include "game/BattlePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bots/RoomMembersController.h"
#include "controls/Autopilot.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/Components.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

// Only the map's geometry hides an enemy; bodies and hit boxes do not.
constexpr std::uint32_t kSightBlockers = 1u << Engine::Physics::Layer::Default;
// A route corner counts as reached this close (metres, across the ground).
constexpr float kCornerReach = 0.8f;
constexpr float kEyeHeight = 1.6f;
constexpr float kBodyHalfWidth = 0.3f;  // metres

float GroundDistance(Engine::Vector3 a, Engine::Vector3 b) { return glm::length(Engine::Vector2(a.x - b.x, a.z - b.z)); }

}  // namespace

BattlePilot& BattlePilot::Attach(Engine::GameObject& root) {
  auto& pilot = root.AddComponent<BattlePilot>();
  const auto* holder = root.GetComponentInChildren<zn_GunManager>();
  const auto* camera = holder ? holder->PlayerCamera() : nullptr;
  Engine::GameObject& eye = camera ? camera->gameObject() : root;
  pilot.eye_ = eye;
  pilot.pilot_ = Autopilot::Attach(root, eye);
  return pilot;
}

BattlePilot::Sighting BattlePilot::ChooseEnemy() const {
  Sighting best;
  const zn_GameManager* manager = zn_GameManager::Instance();
  const auto* members = manager ? dynamic_cast<const Source::Scripts::AI::RoomMembersController*>(
                                      manager->RoomMembersController.Get())
                                : nullptr;
  const Engine::GameObject* eye = eye_.Get();
  if (!members || !eye || !manager->PlayerRoomMember) return best;
  const Engine::Vector3 from = eye->transform().Position();
  float bestDistance = std::numeric_limits<float>::max();
  for (const RoomMemberPtr& member : members->RoomMembers()) {
    if (!member->IsAlive || !members->IsEnemy(*manager->PlayerRoomMember, *member)) continue;
    const Engine::GameObject* body = member->Transform.Get();
    if (!body) continue;
    const Engine::GameObject* aim = member->AimTarget.Get();
    const Engine::Vector3 aimPoint = aim ? aim->transform().Position() : body->transform().Position();
    const bool visible = !Engine::Physics::Linecast(from, aimPoint, nullptr, kSightBlockers);
    // A visible enemy goes before any hidden one, then the nearest.
    const float distance = glm::distance(from, aimPoint) + (visible ? 0.0f : 1000.0f);
    if (distance >= bestDistance) continue;
    bestDistance = distance;
    best = {aimPoint, body->transform().Position(), true, visible};
  }
  return best;
}

void BattlePilot::WalkToward(Engine::Vector3 goal) {
  Autopilot& pilot = *pilot_.Get();
  const Engine::Vector3 at = transform().Position();
  replanIn_ -= Engine::Time::DeltaTime();
  if (replanIn_ <= 0.0f) {
    replanIn_ = kReplanSeconds;
    route_.clear();
    corner_ = 0;
    if (auto* navigation = Engine::NavigationScene::Current()) {
      Engine::Navigation::NavPath path;
      navigation->Mesh().CalculatePath(at, goal, path);
      route_ = std::move(path.corners);
    }
  }
  while (corner_ < route_.size() && GroundDistance(route_[corner_], at) < kCornerReach) ++corner_;
  const Engine::Vector3 next = corner_ < route_.size() ? route_[corner_] : goal;
  pilot.LookAt(next + Engine::Vector3(0.0f, kEyeHeight, 0.0f));
  pilot.held.move = {0.0f, pilot.AimError() < 45.0f ? 1.0f : 0.0f};
  pilot.held.run = true;
  pilot.held.fire = false;
  pilot.held.aim = false;
}

void BattlePilot::Update() {
  Autopilot* pilot = pilot_.Get();
  if (!pilot) return;
  const Sighting enemy = ChooseEnemy();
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
  pilot->LookAt(enemy.aimPoint);
  pilot->held.move = {0.0f, 0.0f};
  pilot->held.run = false;
  pilot->held.aim = true;
  // Fire once the crosshair is on the body: about its half width seen from here, at most kFireCone.
  const float distance = glm::distance(eye_->transform().Position(), enemy.aimPoint);
  const float onBody = std::atan2(kBodyHalfWidth, std::max(distance, 0.1f)) * Engine::Rad2Deg;
  pilot->held.fire = pilot->AimError() < std::min(kFireCone, onBody);
}

}  // namespace Korvex
