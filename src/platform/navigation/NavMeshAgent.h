#pragma once
// Navigation on game objects. A NavigationScene holds the nav mesh of a battle scene and its
// agents; the newest living one is current. A NavMeshAgent walks its object over that mesh:
// every frame it advances its agent by the frame time and places the object (and turns it, when
// updateRotation is set).
#include <memory>

#include "platform/core/Component.h"
#include "platform/navigation/NavAgents.h"

namespace Engine {

class NavigationScene {
 public:
  explicit NavigationScene(std::unique_ptr<Navigation::NavMesh> mesh);
  ~NavigationScene();
  NavigationScene(const NavigationScene&) = delete;
  NavigationScene& operator=(const NavigationScene&) = delete;

  static NavigationScene* Current();
  Navigation::NavMesh& Mesh() { return *mesh_; }
  Navigation::NavAgents& Agents() { return agents_; }

 private:
  std::unique_ptr<Navigation::NavMesh> mesh_;
  Navigation::NavAgents agents_;
  NavigationScene* previous_;
};

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;              // m/s
  float acceleration = 8.0f;       // m/s^2
  float angularSpeed = 120.0f;     // degrees/s
  float stoppingDistance = 0.0f;   // metres
  bool autoBraking = true;
  bool updateRotation = true;      // whether the agent turns its object toward the motion

  // Plans a path to the mesh point nearest `target`; false when there is none (the old path stays).
  bool SetDestination(Vector3 target);
  Vector3 Destination() const;
  float RemainingDistance() const;  // along the path; 0 without one
  bool HasPath() const;
  Navigation::PathStatus PathStatus() const;
  bool IsStopped() const;
  void SetStopped(bool stopped);
  void Stop() { SetStopped(true); }
  void ResetPath();
  bool Warp(Vector3 position);
  Vector3 Velocity() const;
  bool IsOnNavMesh() const;
  // The nearest point of the scene's mesh within `maxDistance` metres of `point`; false without a
  // mesh or a point in reach.
  bool SamplePosition(Vector3 point, float maxDistance, Navigation::NavMeshHit* hit) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PushParams();
  NavigationScene* scene_ = nullptr;
  Navigation::AgentId id_;
  Vector3 placed_{0.0f};
  bool yawFromObject_ = false;  // the object was turned by others since the agent last turned it
};

}  // namespace Engine
