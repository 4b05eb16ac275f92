/*
 * Turns a map's primitives into triangles, static colliders and a navigation mesh. Primitives pass
 * through ExpandPrimitive first, which splits stairs into boxes, and HullOf then gives corners and
 * faces in the primitive's own frame; turning about the up axis and moving into place come last.
 * BuildTriangles feeds both the navigation mesh and the body that queries hit, while
 * AddPrimitiveColliders makes convex bodies of the same solids. A change to a shape must therefore
 * keep both forms in agreement; boxes need the most care, since their collider comes from the size
 * and not from BoxHull.
 */
#include "maps/MapGeometry.h"

#include <cmath>

namespace Source::Scripts::Maps {
namespace {

using Engine::Quaternion;
namespace Physics = Engine::Physics;

// Corners lie on the true radius, so the flat sides sit slightly inside it: with 16 segments and
// radius 1, the middle of a side is cos(pi/16), about 0.98, from the axis.
constexpr int kCylinderSegments = 16;

Quaternion Yaw(float degrees) { return Engine::AngleAxis(degrees, Engine::Vec3::Up); }

// Corners of a convex primitive in its own frame, and its faces as corner index loops.
struct Hull {
  std::vector<Vector3> corners;
  // Each loop must follow the outline of a convex face, because BuildTriangles cuts it into a fan
  // from its first corner. Its direction is free, since triangles are turned outward there.
  std::vector<std::vector<int>> faces;
};

// The bits of a corner's index choose its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
// (binary 101) is (+x, -y, +z), and the face {1, 3, 7, 5} holds the corners with bit 0 set, the +x
// side. Reordering the corners breaks the face table.
Hull BoxHull(Vector3 half) {
  Hull h;
  for (int i = 0; i < 8; ++i) {
    h.corners.push_back({(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z});
  }
  h.faces = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  return h;
}

// The origin is the middle of the base, not the centre as for boxes and cylinders. The slope rises
// from height 0 at -z to size.y at +z, so the low end is an edge and has no face.
Hull RampHull(Vector3 size) {
  const float w = size.x / 2, l = size.z / 2;
  Hull h;
  h.corners = {{-w, 0, -l}, {w, 0, -l}, {w, 0, l}, {-w, 0, l}, {-w, size.y, l}, {w, size.y, l}};
  h.faces = {{0, 1, 2, 3}, {3, 2, 5, 4}, {0, 1, 5, 4}, {0, 3, 4}, {1, 2, 5}};
  return h;
}

Hull CylinderHull(float radius, float height) {
  Hull h;
  for (int i = 0; i < kCylinderSegments; ++i) {
    const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / kCylinderSegments;
    // Corners come in pairs, bottom then top, so segment i owns 2 * i and 2 * i + 1; the faces
    // below rely on this.
    h.corners.push_back({radius * std::cos(a), -height / 2, radius * std::sin(a)});
    h.corners.push_back({radius * std::cos(a), height / 2, radius * std::sin(a)});
  }
  std::vector<int> bottom, top;
  for (int i = 0; i < kCylinderSegments; ++i) {
    // Closes the ring: the last segment, 15, joins corners 30 and 31 to corners 0 and 1.
    const int j = (i + 1) % kCylinderSegments;
    h.faces.push_back({2 * i, 2 * j, 2 * j + 1, 2 * i + 1});
    bottom.push_back(2 * i);
    top.push_back(2 * i + 1);
  }
  h.faces.push_back(bottom);
  h.faces.push_back(top);
  return h;
}

// Stairs would fall into the default and become one solid box, so callers expand them first.
Hull HullOf(const Primitive& p) {
  switch (p.kind) {
    case PrimitiveKind::Ramp: return RampHull(p.size);
    case PrimitiveKind::Cylinder: return CylinderHull(p.radius, p.height);
    default: return BoxHull(p.size / 2.0f);
  }
}

}  // namespace

// The position of stairs is the middle of their base. Each step is a box from the base up to its
// own tread, so nothing is hollow underneath. With height 2, length 4 and 4 steps, the first box
// is 0.5 high and centred at y 0.25, z -1.5; the last is 2 high and centred at y 1, z 1.5.
std::vector<Primitive> ExpandPrimitive(const Primitive& p) {
  if (p.kind != PrimitiveKind::Stairs) return {p};
  std::vector<Primitive> boxes;
  const Quaternion rotation = Yaw(p.rotationY);
  const float depth = p.size.z / static_cast<float>(p.steps);
  for (int i = 0; i < p.steps; ++i) {
    const float top = p.size.y * static_cast<float>(i + 1) / static_cast<float>(p.steps);
    Primitive box = p;
    box.kind = PrimitiveKind::Box;
    box.size = {p.size.x, top, depth};
    const Vector3 local(0.0f, top / 2, -p.size.z / 2 + depth * (static_cast<float>(i) + 0.5f));
    // The copied box keeps rotationY, which turns it about its own centre; the offset has to be
    // turned as well, or the steps of rotated stairs would drift apart.
    box.position = p.position + rotation * local;
    boxes.push_back(box);
  }
  return boxes;
}

MapTriangles BuildTriangles(const MapData& map) {
  MapTriangles out;
  for (const auto& [name, material] : map.materials) out.materialNames.push_back(name);
  for (const Primitive& source : map.geometry) {
    // A material name that is not in the list leaves index 0, the first material.
    std::uint32_t material = 0;
    for (std::size_t i = 0; i < out.materialNames.size(); ++i) {
      if (out.materialNames[i] == source.material) material = static_cast<std::uint32_t>(i);
    }
    for (const Primitive& p : ExpandPrimitive(source)) {
      const Hull hull = HullOf(p);
      const Quaternion rotation = Yaw(p.rotationY);
      // Hull indices start at 0 for each primitive, so they are shifted past the vertices already
      // stored.
      const auto base = static_cast<std::uint32_t>(out.vertices.size());
      Vector3 centroid(0.0f);
      for (const Vector3& c : hull.corners) {
        out.vertices.push_back(p.position + rotation * c);
        centroid += out.vertices.back();
      }
      centroid /= static_cast<float>(hull.corners.size());
      for (const std::vector<int>& face : hull.faces) {
        // A loop of n corners gives n - 2 triangles: {0, 1, 3, 2} becomes (0, 1, 3) and (0, 3, 2),
        // and a cylinder's 16-corner cap gives 14.
        for (std::size_t k = 1; k + 1 < face.size(); ++k) {
          std::uint32_t a = base + static_cast<std::uint32_t>(face[0]);
          std::uint32_t b = base + static_cast<std::uint32_t>(face[k]);
          std::uint32_t c = base + static_cast<std::uint32_t>(face[k + 1]);
          // The reference stays valid because no vertex is added while faces are being cut.
          const Vector3& va = out.vertices[a];
          const Vector3 normal = glm::cross(out.vertices[b] - va, out.vertices[c] - va);
          // Convex: outward means away from the centroid.
          if (glm::dot(normal, (va + out.vertices[b] + out.vertices[c]) / 3.0f - centroid) < 0.0f) std::swap(b, c);
          out.indices.insert(out.indices.end(), {a, b, c});
          out.triangleMaterial.push_back(material);
        }
      }
    }
  }
  return out;
}

Engine::Navigation::NavGeometry NavGeometryOf(const MapTriangles& triangles) {
  Engine::Navigation::NavGeometry g;
  g.vertices = triangles.vertices;
  g.indices = triangles.indices;
  return g;
}

Physics::BodyId AddColliders(const MapData& map, Physics::PhysicsWorld& world) {
  MapTriangles triangles = BuildTriangles(map);
  // Tested before the vectors are moved out below; a map without triangles adds no body of either
  // form.
  if (triangles.indices.empty()) return {};
  auto mesh = std::make_shared<Physics::TriangleMesh>();
  mesh->vertices = std::move(triangles.vertices);
  mesh->indices = std::move(triangles.indices);
  Physics::BodyDesc d;
  d.type = Physics::BodyType::Static;
  d.layer = Physics::Layer::Default;
  d.shape = Physics::ShapeDesc::Mesh(std::move(mesh));
  // Every solid enters the world twice, so the two roles must not overlap: otherwise a ray or a
  // falling body would meet both copies.
  d.role = Physics::BodyRole::QueriesOnly;
  const Physics::BodyId body = world.AddBody(d);
  AddPrimitiveColliders(map, world, Physics::BodyRole::SimulationOnly);
  return body;
}

std::vector<Physics::BodyId> AddPrimitiveColliders(const MapData& map, Physics::PhysicsWorld& world,
                                                   Physics::BodyRole role) {
  std::vector<Physics::BodyId> bodies;
  for (const Primitive& source : map.geometry) {
    for (const Primitive& p : ExpandPrimitive(source)) {
      Physics::BodyDesc d;
      d.type = Physics::BodyType::Static;
      d.layer = Physics::Layer::Default;
      d.position = p.position;
      d.rotation = Yaw(p.rotationY);
      d.role = role;
      // Cylinders too are hulls of the drawn polygon, so both forms describe the same solids.
      d.shape = p.kind == PrimitiveKind::Box ? Physics::ShapeDesc::Box(p.size / 2.0f)
                                             : Physics::ShapeDesc::Hull(HullOf(p).corners);
      // A body whose id tests false is left out, so positions in the result need not match
      // positions in map.geometry.
      if (Physics::BodyId id = world.AddBody(d)) bodies.push_back(id);
    }
  }
  return bodies;
}

Engine::Navigation::NavBuildSettings BotNavSettings() {
  Engine::Navigation::NavBuildSettings s;
  s.agentRadius = 0.4f;
  s.agentHeight = 1.8f;
  s.agentMaxClimb = 0.4f;
  s.agentMaxSlope = 45.0f;
  return s;
}

std::unique_ptr<Engine::Navigation::NavMesh> BuildNavMesh(const MapData& map, const std::filesystem::path& cacheDir,
                                                          bool* fromCache, std::string* error) {
  const Engine::Navigation::NavGeometry geometry = NavGeometryOf(BuildTriangles(map));
  if (cacheDir.empty()) {
    if (fromCache) *fromCache = false;
    return Engine::Navigation::NavMesh::Build(geometry, BotNavSettings(), error);
  }
  // The geometry is built even when a cached mesh may serve, because BuildCached takes it as
  // input.
  return Engine::Navigation::NavMesh::BuildCached(geometry, BotNavSettings(), cacheDir, map.name, fromCache, error);
}

}  // namespace Source::Scripts::Maps
