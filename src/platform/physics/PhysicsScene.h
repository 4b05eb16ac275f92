#pragma once
// The physics world of a scene as a frame-loop system: each fixed step it pushes moved static and
// kinematic colliders into the world, steps it, writes simulated bodies back to their transforms
// and calls the collision and trigger callbacks of the components on both objects. The newest
// living PhysicsScene is current: colliders created while it lives join its world, and the
// static queries below search it.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

class Collider;
class Component;

class PhysicsScene : public FrameSystem {
 public:
  explicit PhysicsScene(Physics::CollisionMatrix matrix = Physics::CollisionMatrix::Defaults());
  ~PhysicsScene() override;
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  static PhysicsScene* Current();
  Physics::PhysicsWorld& World() { return world_; }

  void PhysicsStep(float dt) override;

 private:
  friend class Collider;
  void Register(Collider& collider);    // enabled: synced every step
  void Unregister(Collider& collider);
  void Refile(Collider& collider);      // an enabled collider's body changed its type
  void Attach(Collider& collider);      // has a body in this world
  void Detach(Collider& collider);
  void SyncToWorld();
  void SyncFromWorld();
  void Dispatch();

  Physics::PhysicsWorld world_;
  // The enabled colliders by what a step does with them: fixed bodies follow their transforms,
  // simulated ones move their transforms. Character controllers move their bodies themselves and
  // are in neither.
  std::vector<Collider*> fixed_;
  std::vector<Collider*> simulated_;
  std::vector<Collider*> attached_;
  std::vector<Physics::ContactEvent> events_;
  std::vector<Component*> receivers_;
  PhysicsScene* previous_;
};

// Queries in the current scene's world; hits carry the collider and rigid body found. Without a
// current scene they find nothing.
namespace Physics {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
             std::uint32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit = nullptr, std::uint32_t layerMask = kDefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance = kInfinity,
               std::uint32_t layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Colliders touching the sphere; at most results.size().
int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, std::uint32_t layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
}  // namespace Physics

}  // namespace Engine
