#pragma once
// Value types shared by the physics world, its queries and its components. Units: metres,
// seconds, kilograms, radians inside the world (components may speak degrees). Y is up.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/SlotId.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Engine::Physics {

// A body in a PhysicsWorld: a handle kept after its body was removed resolves to nothing rather
// than to a newer body that reused the slot (see SlotId). A default id is never a valid body.
using BodyId = SlotId<struct BodyTag>;

enum class BodyType {
  Static,     // never moves (or is moved rarely by SetPose); infinite mass
  Kinematic,  // moved by its owner every step; pushes dynamic bodies, is not pushed
  Dynamic,    // simulated: gravity, forces, collisions
};

// What a body takes part in. A solid can be given to the world twice, in the form each side meets
// cheapest: rays and sweeps are answered faster on a triangle mesh, while a simulated box meets
// another box for a small part of what a mesh's triangles cost it.
enum class BodyRole {
  QueriesAndSimulation,
  QueriesOnly,     // found by queries (and so by the character capsule); no simulated body meets it
  SimulationOnly,  // met by simulated bodies and triggers; no query finds it
};

// How AddForce / AddTorque interpret their vector (the four usual modes).
enum class ForceMode {
  Force,           // N, applied over the step (scaled by dt and 1/mass)
  Impulse,         // N*s, instant (scaled by 1/mass)
  VelocityChange,  // m/s, instant, mass ignored
  Acceleration,    // m/s^2, applied over the step, mass ignored
};

// An axis-aligned box, world space.
struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
};

// Where a query searches: the points within `radius` of the segment from `from` to `to` (a ray:
// radius 0; an overlap: a segment of no length).
struct QueryRegion {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
  float radius = 0.0f;
  // Whether a sphere of `sphereRadius` about `centre` comes within the region.
  bool Reaches(Vector3 centre, float sphereRadius) const {
    const Vector3 along = to - from;
    const float lengthSq = glm::dot(along, along);
    const float t = lengthSq > 0.0f ? glm::clamp(glm::dot(centre - from, along) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vector3 offset = centre - (from + along * t);
    const float reach = radius + sphereRadius;
    return glm::dot(offset, offset) <= reach * reach;
  }
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // follow PhysicsWorld::QueriesHitTriggers()
  Ignore,
  Collide,
};

// Surface response of a body.
struct PhysicsMaterial {
  float friction = 0.6f;        // [0, ~1.5]
  float bounciness = 0.0f;      // restitution [0, 1]
  float rollingFriction = 0.0f; // resistance to rolling [0, ~0.1]; spheres and capsules
};

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};       // unit, facing the ray origin
  float distance = 0.0f;   // from the query origin along the direction, metres
  BodyId body;
  void* userData = nullptr;  // the body's owner (a collider component, for component bodies)
  int layer = 0;
  // Filled by the scene-level queries (Engine::Physics::Raycast …), null from PhysicsWorld.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
};

// Reported by PhysicsWorld after each step; `a` and `b` as the pair was found (no fixed order).
struct ContactEvent {
  enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
  Kind kind = Kind::CollisionEnter;
  BodyId a;
  BodyId b;
  Vector3 point{0.0f};             // a contact point in world space (enter events only)
  Vector3 normal{0.0f};            // from b towards a (enter events only)
  Vector3 relativeVelocity{0.0f};  // velocity of a minus velocity of b at the time of the event
  float impulse = 0.0f;         // total normal impulse of the contact (N*s)
};

// A joint between two bodies of a PhysicsWorld, a handle of the same kind as BodyId.
using JointId = SlotId<struct JointTag>;

enum class JointKind {
  Ball,   // turns freely inside a cone around `axis` (swing) and twists about it within a limit
  Hinge,  // turns only about `axis`, between two angles
};

// Both bodies keep the pose they have when the joint is made: `anchor` and `axis` are in world
// space at that moment. Angles in degrees.
struct JointDesc {
  JointKind kind = JointKind::Ball;
  BodyId a;
  BodyId b;
  Vector3 anchor{0.0f};
  Vector3 axis{0.0f, 1.0f, 0.0f};  // unit; the twist axis of a ball joint, the hinge's axis
  float swingLimit = 45.0f;        // ball: largest angle away from the axis [0, 180]
  float twistLimit = 20.0f;        // ball: largest twist either way [0, 180]
  float minAngle = -90.0f;         // hinge: [-180, maxAngle]
  float maxAngle = 0.0f;           // hinge: [minAngle, 180]
  bool collideConnected = false;   // whether the two bodies still collide with each other
};

// Bit set reported by a character capsule's Move, where its path was blocked.
enum CollisionFlags : unsigned {
  CollisionNone = 0,
  CollisionSides = 1,
  CollisionAbove = 2,
  CollisionBelow = 4,
};

}  // namespace Engine::Physics
