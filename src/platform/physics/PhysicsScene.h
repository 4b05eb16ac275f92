#pragma once
// The physics world of a scene as a frame-loop system: each fixed step it pushes moved static and
// kinematic colliders into the world, steps it, writes simulated bodies back to their transforms
// and calls the collision and trigger callbacks of the components on both objects. A fixed
// collider that no body acting in the step can reach (a living bot's hit boxes, which meet only
// projectiles) keeps its old place in the world until a query that may find it comes, and takes
// its object's pose then, once per step at most. The newest
// living PhysicsScene is current: colliders created while it lives join its world, and the
// static queries below search it.
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

class Collider;
class Component;
class Transform;

class PhysicsScene : public FrameSystem, private Physics::PhysicsWorld::QueryHook {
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
  // Gives the collider's body its object's pose (when it moved) and notes how far from its root
  // the collider reaches.
  void Push(Collider& collider);
  // Whether a body acting in the next step may come within the collider's reach.
  bool StepMayReach(const Collider& collider, int layer, std::uint32_t actingLayers);
  // The squared distance from `centre` to the nearest body acting in the step on `layers` (0 when
  // there are too many to check).
  float NearestMoverSq(std::uint32_t layers, Vector3 centre);
  // The position of the root of the collider's hierarchy, kept while the colliders asked about in
  // a row share it (a bot's limbs).
  const Vector3& RootPosition(const Transform& root);
  void BeforeQuery(std::uint32_t layerMask, const Physics::QueryRegion& region) override;
  void SyncFromWorld();
  void Dispatch();

  Physics::PhysicsWorld world_;
  // The enabled colliders by what a step does with them: fixed bodies follow their transforms,
  // simulated ones move their transforms. Character controllers move their bodies themselves and
  // are in neither.
  std::vector<Collider*> fixed_;
  std::vector<Collider*> simulated_;
  std::vector<Collider*> attached_;
  // The fixed colliders not pushed in this step, and their layers.
  struct Waiting {
    Collider* collider;
    int layer;
  };
  std::vector<Waiting> waiting_;
  std::uint32_t unpushedLayers_ = 0;
  // Past this many waiting colliders a query pushes them all instead of scanning them (a match's
  // ten bodies wait with about 120).
  static constexpr std::size_t kMostWaitingScanned = 512;
  const Transform* lastRoot_ = nullptr;
  Vector3 lastRootPosition_{0.0f};
  // The acting bodies that fixed colliders on some layers may meet in this step; past
  // kMaxMovers, checking each collider against them costs more than pushing it.
  static constexpr int kMaxMovers = 8;
  struct Movers {
    std::uint32_t layers = 0;
    int count = 0;
    std::array<Physics::Bounds, kMaxMovers> bounds;
  };
  std::vector<Movers> movers_;
  // The last answer of NearestMoverSq, for the root it was asked for.
  const Transform* nearestRoot_ = nullptr;
  std::uint32_t nearestLayers_ = 0;
  float nearestMoverSq_ = 0.0f;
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
