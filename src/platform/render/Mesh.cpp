/*
 * Builds triangle meshes from shape parameters and joins several meshes into one. Each primitive
 * gives vertices to a Builder, lists triangles by the indices it gets back, and ends with Finish,
 * which moves both arrays into a new Mesh. Corner order is free, because the Builder turns each
 * triangle to agree with an outward direction. Box and Ramp go through Face; Capsule and Sphere
 * share Revolve.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Engine::Render {

namespace {
std::atomic<std::uint64_t> nextMeshId{1};

// Collects vertices and triangles; flat faces get their own vertices so normals stay sharp.
class Builder {
 public:
  explicit Builder(const glm::vec4& color) : color_(color) {}

  std::uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    vertices_.push_back({p, n, color_, uv});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
  }
  // Adds the triangle wound so that its geometric normal agrees with `outward`.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    // The cross product's length is twice the triangle's area, so the test below drops areas under
    // about 5e-8. Swapping two corners reverses the winding and keeps the shape.
    const glm::vec3 n = glm::cross(vertices_[b].position - vertices_[a].position,
                                   vertices_[c].position - vertices_[a].position);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (at a pole): nothing to draw
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }
  // Takes the outward side from the summed vertex normals, which suits curved walls.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Triangle(a, b, c, vertices_[a].normal + vertices_[b].normal + vertices_[c].normal);
  }
  // A flat planar polygon (3 or 4 corners, in order around the edge) with one normal.
  void Face(std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
    // Ramp passes a normal that is not unit length, but the 0.7 test and the UV axes need one that
    // is.
    const glm::vec3 n = glm::normalize(normal);
    // UVs: project onto the face plane with axes chosen from the dominant normal component.
    const glm::vec3 a = std::abs(n.y) > 0.7f ? glm::vec3(1, 0, 0) : glm::normalize(glm::cross(glm::vec3(0, 1, 0), n));
    const glm::vec3 b = glm::cross(n, a);
    std::uint32_t ids[4] = {0, 0, 0, 0};
    std::size_t count = 0;
    // Dotting with unit axes gives metres from the origin: on the +Z side of a 2 m cube, a is +X
    // and b is +Y, so both UVs run from -1 to 1.
    for (const glm::vec3& p : corners) ids[count++] = Add(p, n, {glm::dot(p, a), glm::dot(p, b)});
    Triangle(ids[0], ids[1], ids[2], n);
    if (count == 4) Triangle(ids[0], ids[2], ids[3], n);
  }
  // Empties the Builder, so it must be the last call on it.
  MeshPtr Finish() { return std::make_shared<Mesh>(std::move(vertices_), std::move(indices_)); }

 private:
  glm::vec4 color_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// A surface of revolution around Y made of latitude rows: a hemisphere on top lifted by
// `halfStraight`, one below lowered by it. With halfStraight 0 it is a sphere.
void Revolve(Builder& b, int segments, int rings, float radius, float halfStraight) {
  std::vector<std::uint32_t> prev, cur;
  // With rings 6 and a straight part, rows 0 to 13 are made: 6 and 7 both lie on the equator, one
  // raised and one lowered, and the band between them is the straight wall. Without it, rows 0 to
  // 12 share one equator.
  const int rows = rings * 2 + (halfStraight > 0.0f ? 1 : 0);
  float v = 0.0f;
  glm::vec3 prevCentre(0.0f);
  for (int row = 0; row <= rows; ++row) {
    // Rows 0..rings are the top hemisphere; with a straight part the equator appears twice.
    const bool lower = row > rings;
    const int latitude = halfStraight > 0.0f && lower ? row - 1 : row;
    const float phi = glm::pi<float>() * static_cast<float>(latitude) / static_cast<float>(rings * 2);
    const glm::vec3 centre(0.0f, lower ? -halfStraight : halfStraight, 0.0f);
    if (row > 0) v += glm::length(centre - prevCentre) + radius * glm::pi<float>() / static_cast<float>(rings * 2);
    prevCentre = centre;
    cur.clear();
    // One vertex more than there are segments: the last repeats the first position so that u
    // reaches the full circumference instead of jumping back to 0.
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      cur.push_back(b.Add(centre + n * radius, n, {theta * radius, v}));
    }
    // Row 0 has nothing above it to join. At the top pole all of prev is one point, so the first
    // triangle of each pair is degenerate and gets dropped.
    if (row > 0) {
      for (std::size_t i = 0; i + 1 < cur.size(); ++i) {
        b.Triangle(prev[i], prev[i + 1], cur[i + 1]);
        b.Triangle(prev[i], cur[i + 1], cur[i]);
      }
    }
    prev.swap(cur);
  }
}
}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : id_(nextMeshId.fetch_add(1)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  if (vertices_.empty()) return;
  // Starting from a real vertex, not zero, keeps the origin out of the bounds of a mesh that lies
  // away from it. Without vertices the bounds stay zero.
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

MeshPtr MergeMeshes(const std::vector<MeshPiece>& pieces) {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const MeshPiece& piece : pieces) {
    if (!piece.mesh) continue;
    // Indices are local to their piece, so they shift by the vertices already stored: after a
    // 24-vertex box, the next piece's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals square to the surface under uneven scale: stretched by 2
    // along X, a (1, 1, 0) normal turns to (0.5, 1, 0) before normalising. The transform must be
    // invertible.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(piece.transform)));
    for (Vertex v : piece.mesh->Vertices()) {
      v.position = glm::vec3(piece.transform * glm::vec4(v.position, 1.0f));
      v.normal = glm::normalize(normals * v.normal);
      v.color *= piece.color;
      vertices.push_back(v);
    }
    for (std::uint32_t index : piece.mesh->Indices()) indices.push_back(base + index);
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

namespace Primitives {

MeshPtr Box(const glm::vec3& size, const glm::vec4& color) {
  Builder b(color);
  const glm::vec3 h = size * 0.5f;
  b.Face({{-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}}, {0, 0, 1});
  b.Face({{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}}, {0, 0, -1});
  b.Face({{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}}, {1, 0, 0});
  b.Face({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}}, {-1, 0, 0});
  b.Face({{-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}}, {0, 1, 0});
  b.Face({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}}, {0, -1, 0});
  return b.Finish();
}

MeshPtr Ramp(const glm::vec3& size, const glm::vec4& color) {
  Builder b(color);
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 lowL(-h.x, -h.y, -h.z), lowR(h.x, -h.y, -h.z);
  const glm::vec3 backBottomL(-h.x, -h.y, h.z), backBottomR(h.x, -h.y, h.z);
  const glm::vec3 topL(-h.x, h.y, h.z), topR(h.x, h.y, h.z);
  b.Face({lowL, lowR, backBottomR, backBottomL}, {0, -1, 0});
  b.Face({backBottomL, backBottomR, topR, topL}, {0, 0, 1});
  // The slope rises size.y over size.z, and this vector is square to it: 3 m high and 4 m deep
  // gives (0, 0.8, -0.6) once normalised.
  b.Face({lowL, topL, topR, lowR}, glm::vec3(0, size.z, -size.y));
  b.Face({lowR, topR, backBottomR}, {1, 0, 0});
  b.Face({lowL, backBottomL, topL}, {-1, 0, 0});
  return b.Finish();
}

MeshPtr Cylinder(float radius, float height, int segments, const glm::vec4& color) {
  segments = std::max(segments, 3);
  Builder b(color);
  const float h = height * 0.5f;
  const std::uint32_t topCentre = b.Add({0, h, 0}, {0, 1, 0}, {0, 0});
  const std::uint32_t bottomCentre = b.Add({0, -h, 0}, {0, -1, 0}, {0, 0});
  std::uint32_t prevSideTop = 0, prevSideBottom = 0, prevTop = 0, prevBottom = 0;
  for (int s = 0; s <= segments; ++s) {
    const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 n(std::sin(theta), 0.0f, std::cos(theta));
    const glm::vec3 rim = n * radius;
    const std::uint32_t sideTop = b.Add(rim + glm::vec3(0, h, 0), n, {theta * radius, height});
    const std::uint32_t sideBottom = b.Add(rim - glm::vec3(0, h, 0), n, {theta * radius, 0});
    // The rim points are stored again for the caps: the side copies have radial normals for smooth
    // shading, these have vertical ones, so the edge stays sharp.
    const std::uint32_t capTop = b.Add(rim + glm::vec3(0, h, 0), {0, 1, 0}, {rim.x, rim.z});
    const std::uint32_t capBottom = b.Add(rim - glm::vec3(0, h, 0), {0, -1, 0}, {rim.x, rim.z});
    if (s > 0) {
      b.Triangle(prevSideBottom, sideBottom, sideTop);
      b.Triangle(prevSideBottom, sideTop, prevSideTop);
      b.Triangle(topCentre, prevTop, capTop, {0, 1, 0});
      b.Triangle(bottomCentre, prevBottom, capBottom, {0, -1, 0});
    }
    prevSideTop = sideTop;
    prevSideBottom = sideBottom;
    prevTop = capTop;
    prevBottom = capBottom;
  }
  return b.Finish();
}

MeshPtr Capsule(float radius, float height, int segments, int rings, const glm::vec4& color) {
  Builder b(color);
  // Half the length between the caps: radius 0.4 and height 1.8 give 0.5. A height under two radii
  // gives 0, and the result is a sphere.
  const float straight = std::max(0.0f, height - 2.0f * radius) * 0.5f;
  Revolve(b, std::max(segments, 3), std::max(rings, 1), radius, straight);
  return b.Finish();
}

// Here rings runs from pole to pole and is halved, rounding down: 7 gives 3 per hemisphere, 6
// bands in all.
MeshPtr Sphere(float radius, int segments, int rings, const glm::vec4& color) {
  Builder b(color);
  // Revolve counts latitude rows per hemisphere.
  Revolve(b, std::max(segments, 3), std::max(rings / 2, 1), radius, 0.0f);
  return b.Finish();
}

MeshPtr Quad(const glm::vec2& size, const glm::vec4& color) {
  Builder b(color);
  const glm::vec2 h = size * 0.5f;
  // UVs run from 0 to 1 whatever the size. The corners below wind towards +Z, and Triangle swaps
  // them to suit this normal.
  const glm::vec3 n(0, 0, -1);
  const std::uint32_t a = b.Add({-h.x, -h.y, 0}, n, {0, 0});
  const std::uint32_t c = b.Add({h.x, -h.y, 0}, n, {1, 0});
  const std::uint32_t d = b.Add({h.x, h.y, 0}, n, {1, 1});
  const std::uint32_t e = b.Add({-h.x, h.y, 0}, n, {0, 1});
  b.Triangle(a, c, d, n);
  b.Triangle(a, d, e, n);
  return b.Finish();
}

}  // namespace Primitives
}  // namespace Engine::Render
