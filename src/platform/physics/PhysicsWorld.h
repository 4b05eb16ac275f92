#pragma once
// A physics world: bodies with shapes on layers, stepped at a fixed rate, with ray, line, sphere
// and overlap queries. Knows nothing of game objects; the components in this folder map objects
// to bodies. One world per battle scene. Main thread only.
//
// Queries never allocate: callers pass their result storage. Every query takes a layer mask (bit
// i = layer i) and a trigger choice; a body's layer bit must be in the mask to be found.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Shape.h"

namespace Engine::Physics {

class PhysicsWorld {
 public:
  static constexpr float kFixedStep = 0.02f;  // seconds per Step()
  // Rays "without length" are cut here, metres.
  static constexpr float kMaxQueryDistance = 10000.0f;

  explicit PhysicsWorld(CollisionMatrix matrix = CollisionMatrix::Defaults());
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- bodies -------------------------------------------------------------------------------
  // Returns an empty id when the description is unusable (bad sizes, empty mesh); the reason is
  // logged. A mesh shape on a dynamic body is made kinematic (concave shapes cannot be simulated).
  BodyId AddBody(const BodyDesc& desc);
  void RemoveBody(BodyId id);
  // Replaces the body's shape (a collider resized); false, keeping the old one, when unusable.
  bool SetShape(BodyId id, const ShapeDesc& shape);  // no exit events are sent for its current contacts
  bool IsValid(BodyId id) const;
  std::size_t BodyCount() const;

  // A disabled body stays allocated but takes no part in simulation, queries or events.
  void SetEnabled(BodyId id, bool enabled);
  bool IsEnabled(BodyId id) const;

  Vector3 GetPosition(BodyId id) const;
  Quaternion GetRotation(BodyId id) const;
  // Teleports the body (velocity kept for dynamic bodies, zeroed for kinematic ones).
  void SetPose(BodyId id, Vector3 position, Quaternion rotation);
  // Kinematic bodies: where the body should be at the end of the next step; the world derives
  // its velocity from the motion so that it pushes dynamic bodies properly.
  void MoveKinematic(BodyId id, Vector3 position, Quaternion rotation);

  BodyType GetType(BodyId id) const;
  void SetType(BodyId id, BodyType type);  // Static <-> Kinematic <-> Dynamic
  int GetLayer(BodyId id) const;
  void SetLayer(BodyId id, int layer);
  bool IsTrigger(BodyId id) const;
  void SetTrigger(BodyId id, bool isTrigger);
  void* GetUserData(BodyId id) const;
  void SetUserData(BodyId id, void* userData);
  float GetMass(BodyId id) const;
  void SetMass(BodyId id, float mass);
  void SetUseGravity(BodyId id, bool useGravity);
  bool GetUseGravity(BodyId id) const;
  void SetDrag(BodyId id, float drag, float angularDrag);
  void SetMaterial(BodyId id, const PhysicsMaterial& material);
  // World-space bounds of the body.
  void GetBounds(BodyId id, Vector3& min, Vector3& max) const;
  bool IsSleeping(BodyId id) const;
  void WakeUp(BodyId id);

  // --- dynamics (dynamic bodies; ignored for others) -----------------------------------------
  Vector3 GetVelocity(BodyId id) const;  // kinematic bodies report their derived velocity
  void SetVelocity(BodyId id, Vector3 velocity);
  Vector3 GetAngularVelocity(BodyId id) const;  // rad/s, world space
  void SetAngularVelocity(BodyId id, Vector3 angularVelocity);
  void AddForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(BodyId id, Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);       // world axes
  void AddRelativeTorque(BodyId id, Vector3 torque, ForceMode mode = ForceMode::Force);  // body axes
  // Push away from `position`: the magnitude falls linearly from `force` at the explosion to 0
  // at `radius` (radius 0: full force at any distance), measured to the nearest point of the
  // body's bounds; the push acts from a centre lowered by `upwardsModifier`, so a positive
  // modifier lifts bodies; it is applied at that nearest point, so it also spins them.
  void AddExplosionForce(BodyId id, float force, Vector3 position, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // Pairs of bodies that pass through each other (no contact, no events).
  void IgnoreCollision(BodyId a, BodyId b, bool ignore = true);
  bool IsIgnoringCollision(BodyId a, BodyId b) const;

  // --- joints -------------------------------------------------------------------------------
  // Joins two bodies (ragdoll limbs). An empty id, logged, when a body is missing or the two are
  // the same. A joint goes with either of its bodies, and is out of the simulation while one of
  // them is disabled or neither is dynamic (the limbs of a living, animated body cost nothing).
  JointId AddJoint(const JointDesc& desc);
  void RemoveJoint(JointId id);
  bool IsValid(JointId id) const;
  std::size_t JointCount() const;

  // --- world settings ------------------------------------------------------------------------
  Vector3 GetGravity() const;
  void SetGravity(Vector3 gravity);  // default (0, -9.81, 0)
  const CollisionMatrix& Matrix() const;
  void SetLayerCollision(int a, int b, bool collides);
  bool QueriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);  // default true

  // --- lazily moved bodies ------------------------------------------------------------------
  // A fixed body meets in a step only the bodies that act in it: dynamic ones, kinematic ones
  // carrying motion, triggers. Its owner may leave a move of it for later while none comes near.
  // Layers holding a body that acts in a step.
  std::uint32_t ActingLayers() const;
  // Layers whose bodies a step can touch: the acting layers and every layer colliding with one.
  std::uint32_t LayersTouchedByStep() const;
  // How many bodies on `layers` act in a step; the bounds of the first `out.size()` of them, grown
  // by how far they may move in two fixed steps, are written to `out`.
  int ActingBounds(std::uint32_t layers, std::span<Bounds> out) const;
  // Grows whenever a static body is placed or moved (added, enabled, given a new pose, shape,
  // type or layer): while it stays the same, every static body stands where it stood.
  std::uint64_t StaticChanges() const;
  // Metres from the body's origin to the farthest point of its shape; 0 for no body.
  float ShapeReach(BodyId id) const;
  // Told the layers and the region of every query before it runs, so that an owner who leaves
  // moves for later brings the bodies the query may find up to date first.
  class QueryHook {
   public:
    virtual void BeforeQuery(std::uint32_t layerMask, const QueryRegion& region) = 0;

   protected:
    ~QueryHook() = default;
  };
  // Not owned; null to remove. The hook must outlive the world or be removed first.
  void SetQueryHook(QueryHook* hook);

  // --- stepping ------------------------------------------------------------------------------
  // One step of `dt` seconds (the game uses kFixedStep); fills Events() for that step.
  void Step(float dt = kFixedStep);
  std::span<const ContactEvent> Events() const;
  std::uint64_t StepCount() const;

  // --- queries -------------------------------------------------------------------------------
  // Closest hit along a ray of `maxDistance` metres (infinity allowed). `direction` need not be
  // normalised; a zero direction hits nothing. Rays starting inside a convex body do not hit it.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
               float maxDistance = std::numeric_limits<float>::infinity(),
               std::uint32_t layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Closest hit on the segment from `start` to `end`.
  bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit = nullptr,
                std::uint32_t layerMask = kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Closest hit of a sphere of `radius` swept along the ray. `hit->distance` is how far the
  // centre travelled; `hit->point` is the touching point.
  bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit = nullptr,
                  float maxDistance = std::numeric_limits<float>::infinity(),
                  std::uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Every body the ray passes (first hit per body), nearest first; at most results.size().
  // Returns how many were written.
  int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  // Bodies that touch or lie inside the sphere; at most results.size(), in no fixed order.
  int OverlapSphere(Vector3 center, float radius, std::span<BodyId> results,
                    std::uint32_t layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
  bool CheckSphere(Vector3 center, float radius, std::uint32_t layerMask = kAllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Physics
