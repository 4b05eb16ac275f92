/*
 * Ties game objects to simulated agents of the current scene. Enabling the component adds an agent
 * at the object's position and moves the object to where that agent ended up; each frame then
 * copies the settings in, steps the agent and copies position and facing back out. The last
 * position the agent gave the object is remembered, so a difference at the next frame means
 * someone else moved it. Commands and path queries do nothing or return neutral values unless the
 * component's scene is still current; sampling the mesh needs only a scene.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Engine {
namespace {
NavigationScene* g_current = nullptr;
}

// The mesh must not be null, as the agents are built from a reference to it. This relies on mesh_
// being declared before agents_, since members are initialised in declaration order.
NavigationScene::NavigationScene(std::unique_ptr<Navigation::NavMesh> mesh)
    : mesh_(std::move(mesh)), agents_(*mesh_), previous_(g_current) {
  g_current = this;
}

NavigationScene::~NavigationScene() {
  // Scenes may end in any order: unlink this one from the chain of earlier ones.
  if (g_current == this) {
    g_current = previous_;
  } else {
    // With scenes A, B and C created in that order, ending B makes C's previous_ point to A, and C
    // stays current.
    for (NavigationScene* s = g_current; s; s = s->previous_) {
      if (s->previous_ == this) {
        s->previous_ = previous_;
        break;
      }
    }
  }
}

NavigationScene* NavigationScene::Current() { return g_current; }

void NavMeshAgent::PushParams() {
  // The settings are public fields that callers may change at any time, so they are copied again
  // before each step and each path request.
  if (!scene_ || !id_) return;
  Navigation::AgentParams& p = scene_->Agents().Params(id_);
  p.speed = speed;
  p.acceleration = acceleration;
  p.angularSpeed = angularSpeed;
  p.stoppingDistance = stoppingDistance;
  p.autoBraking = autoBraking;
}

void NavMeshAgent::OnEnable() {
  scene_ = NavigationScene::Current();
  if (!scene_) return;
  id_ = scene_->Agents().Add(transform().Position());
  if (!id_) return;
  scene_->Agents().SetYaw(id_, EulerAngles(transform().Rotation()).y);
  yawFromObject_ = false;
  PushParams();
  placed_ = scene_->Agents().Position(id_);
  transform().SetPosition(placed_);
}

void NavMeshAgent::OnDisable() {
  // Only the pointer is compared here: a scene that is no longer current may already be destroyed,
  // so it is not dereferenced.
  if (scene_ && NavigationScene::Current() == scene_) scene_->Agents().Remove(id_);
  id_ = {};
  scene_ = nullptr;
}

bool NavMeshAgent::IsOnNavMesh() const { return scene_ && NavigationScene::Current() == scene_ && id_; }

void NavMeshAgent::Update() {
  if (!IsOnNavMesh()) return;
  Navigation::NavAgents& agents = scene_->Agents();
  const Vector3 current = transform().Position();
  // Someone placed the object (a respawn): the agent follows.
  if (glm::length(current - placed_) > 0.01f) agents.Warp(id_, current);
  PushParams();
  // The yaw is taken over before the step, so that the agent turns on from the object's present
  // facing instead of its own older one.
  if (updateRotation && yawFromObject_) {
    agents.SetYaw(id_, EulerAngles(transform().Rotation()).y);
    yawFromObject_ = false;
  }
  agents.Update(id_, Time::DeltaTime());
  placed_ = agents.Position(id_);
  // A standing agent leaves its object alone: even an equal position marks the world matrices of
  // the object and all below it out of date.
  if (placed_ != current) transform().SetPosition(placed_);
  if (!updateRotation) {
    // Someone else turns the object; the agent takes its facing once it turns it again.
    yawFromObject_ = true;
  } else if (glm::length(agents.Velocity(id_)) > 0.05f) {
    // At 0.05 m/s or slower the object keeps its rotation.
    transform().SetRotation(AngleAxis(agents.Yaw(id_), Vec3::Up));
  }
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!IsOnNavMesh()) return false;
  PushParams();
  return scene_->Agents().SetDestination(id_, target);
}

Vector3 NavMeshAgent::Destination() const { return IsOnNavMesh() ? scene_->Agents().Destination(id_) : Vector3(0.0f); }
float NavMeshAgent::RemainingDistance() const { return IsOnNavMesh() ? scene_->Agents().RemainingDistance(id_) : 0.0f; }
bool NavMeshAgent::HasPath() const { return IsOnNavMesh() && scene_->Agents().HasPath(id_); }
Navigation::PathStatus NavMeshAgent::PathStatus() const {
  return IsOnNavMesh() ? scene_->Agents().Status(id_) : Navigation::PathStatus::PathInvalid;
}
bool NavMeshAgent::IsStopped() const { return IsOnNavMesh() && scene_->Agents().IsStopped(id_); }
void NavMeshAgent::SetStopped(bool stopped) {
  if (IsOnNavMesh()) scene_->Agents().SetStopped(id_, stopped);
}
void NavMeshAgent::ResetPath() {
  if (IsOnNavMesh()) scene_->Agents().ResetPath(id_);
}
bool NavMeshAgent::Warp(Vector3 position) {
  if (!IsOnNavMesh() || !scene_->Agents().Warp(id_, position)) return false;
  // Recording the new position keeps the next Update from taking this move for someone else's and
  // warping again.
  placed_ = scene_->Agents().Position(id_);
  transform().SetPosition(placed_);
  return true;
}
bool NavMeshAgent::SamplePosition(Vector3 point, float maxDistance, Navigation::NavMeshHit* hit) const {
  // Before the component is enabled there is no scene of its own, so the current one answers.
  NavigationScene* scene = scene_ ? scene_ : NavigationScene::Current();
  return scene && scene->Mesh().SamplePosition(point, maxDistance, hit);
}

Vector3 NavMeshAgent::Velocity() const { return IsOnNavMesh() ? scene_->Agents().Velocity(id_) : Vector3(0.0f); }

}  // namespace Engine
