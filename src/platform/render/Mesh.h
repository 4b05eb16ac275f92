#pragma once
// Triangle meshes generated from primitives. Meshes are immutable once built and shared by
// pointer; each has a process-unique id by which a backend caches its GPU copy.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Engine::Render {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 uv{0.0f};
};

// Triangles wind so that cross(b - a, c - a) points along the outward normal (the game's
// left-handed convention); the GL backend sets its front face to match.
class Mesh {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  std::uint64_t Id() const { return id_; }
  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  std::size_t TriangleCount() const { return indices_.size() / 3; }
  // Axis-aligned bounds in the mesh's own space.
  glm::vec3 BoundsMin() const { return boundsMin_; }
  glm::vec3 BoundsMax() const { return boundsMax_; }

 private:
  std::uint64_t id_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
};

using MeshPtr = std::shared_ptr<const Mesh>;

// One piece of a merged mesh: a mesh placed by `transform` in the merged mesh's space, its vertex
// colours multiplied by `color`.
struct MeshPiece {
  const Mesh* mesh = nullptr;
  glm::mat4 transform{1.0f};
  glm::vec4 color{1.0f};
};

// The pieces as one mesh, drawn in one call with a vertex-coloured material: for models of many
// rigid parts that never move against each other.
MeshPtr MergeMeshes(const std::vector<MeshPiece>& pieces);

// Primitive generators. All are centred on the origin; UVs are in metres on each face so that a
// procedural texture keeps its scale across differently sized objects. Vertex colours are white
// unless `color` is given.
namespace Primitives {
MeshPtr Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
// A wedge of the given bounding size rising along +Z: height 0 at -Z, full height at +Z.
MeshPtr Ramp(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
// Axis along Y. segments >= 3.
MeshPtr Cylinder(float radius, float height, int segments = 24, const glm::vec4& color = glm::vec4(1.0f));
// Axis along Y; `height` is the full height including both caps (>= 2 * radius). segments >= 3, rings >= 1.
MeshPtr Capsule(float radius, float height, int segments = 24, int rings = 6, const glm::vec4& color = glm::vec4(1.0f));
// segments >= 3, rings >= 2.
MeshPtr Sphere(float radius, int segments = 24, int rings = 12, const glm::vec4& color = glm::vec4(1.0f));
// In the XY plane facing -Z (seen by a camera that looks along +Z).
MeshPtr Quad(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f));
}  // namespace Primitives

}  // namespace Engine::Render
