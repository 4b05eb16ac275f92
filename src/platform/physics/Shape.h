#pragma once
// Collision shapes of a body, described as values. The world builds (and owns) the engine shapes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace Engine::Physics {

// Indexed triangles for static mesh colliders, shared between bodies and kept alive by them.
// Winding does not matter for collisions (both faces collide).
struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, each < vertices.size()
  std::size_t TriangleCount() const { return indices.size() / 3; }
};

enum class ShapeType { Box, Sphere, Capsule, Cylinder, ConvexHull, Mesh };

struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  Vector3 halfExtents{0.5f};  // Box: half size on each axis, metres (> 0)
  float radius = 0.5f;     // Sphere, Capsule, Cylinder (> 0)
  float height = 2.0f;     // Capsule: full height including both caps (>= 2 * radius);
                           // Cylinder: full height (> 0)
  int direction = 1;       // Capsule, Cylinder axis: 0 = X, 1 = Y, 2 = Z
  std::vector<Vector3> points;                   // ConvexHull: at least 4 non-coplanar points
  std::shared_ptr<const TriangleMesh> mesh;   // Mesh: static and kinematic bodies only
  Vector3 center{0.0f};       // offset of the shape from the body origin, in body space

  static ShapeDesc Box(Vector3 halfExtents) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    return s;
  }
  static ShapeDesc Sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
  }
  static ShapeDesc Capsule(float radius, float height, int direction = 1) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  }
  static ShapeDesc Cylinder(float radius, float height) {
    ShapeDesc s;
    s.type = ShapeType::Cylinder;
    s.radius = radius;
    s.height = height;
    return s;
  }
  static ShapeDesc Hull(std::vector<Vector3> points) {
    ShapeDesc s;
    s.type = ShapeType::ConvexHull;
    s.points = std::move(points);
    return s;
  }
  static ShapeDesc Mesh(std::shared_ptr<const TriangleMesh> mesh) {
    ShapeDesc s;
    s.type = ShapeType::Mesh;
    s.mesh = std::move(mesh);
    return s;
  }
};

struct BodyDesc {
  ShapeDesc shape;
  BodyType type = BodyType::Static;
  float mass = 1.0f;          // kg, dynamic bodies only (> 0)
  bool isTrigger = false;     // reports overlaps, never pushes or is pushed
  int layer = 0;              // 0..31
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  PhysicsMaterial material;
  bool useGravity = true;
  float drag = 0.0f;          // linear drag, 1/s (>= 0): v *= 1 / (1 + drag * dt) each step
  float angularDrag = 0.05f;  // the same for spin
  bool continuousCollision = false;  // sweep fast small bodies so they cannot tunnel
  // Kinematic bodies: whether the bodies they meet feel their motion. Without, the body meets
  // others as a fixed obstacle would, and the step spends nothing on it between moves (no
  // velocity taken from its poses, no bounds refreshed, no pairs with other fixed bodies, even
  // triggers).
  bool carriesMotion = true;
  BodyRole role = BodyRole::QueriesAndSimulation;
  void* userData = nullptr;   // reported back by queries and events
};

}  // namespace Engine::Physics
