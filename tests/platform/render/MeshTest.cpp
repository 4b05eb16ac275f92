/*
 * Checks the geometry of the built-in shapes and of meshes merged from them: size, index range,
 * unit normals, winding and facing. One table of shapes drives the general tests, so a new shape
 * added there is covered by both of them. The remaining tests fix the conventions that callers
 * depend on, such as which way a ramp rises, which side of a quad is its front, and that a merged
 * mesh keeps its pieces in order.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Mesh.h"

namespace Engine::Render {
namespace {

struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  glm::vec3 size;  // expected bounding size
  // True only for closed shapes with the origin strictly inside, where "outwards" can be tested as
  // "away from the origin". A flat quad encloses nothing, and a ramp's slope cuts through the
  // middle of its box, where that test would give 0 instead of a positive value.
  bool convexAroundOrigin;
};

const PrimitiveCase kPrimitives[] = {
    {"box", [] { return Primitives::Box({2, 1, 4}); }, {2, 1, 4}, true},
    {"ramp", [] { return Primitives::Ramp({2, 1, 4}); }, {2, 1, 4}, false},
    {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}, true},
    {"capsule", [] { return Primitives::Capsule(0.5f, 2.0f, 16, 4); }, {1, 2, 1}, true},
    {"sphere", [] { return Primitives::Sphere(1.5f, 20, 10); }, {3, 3, 3}, true},
    {"quad", [] { return Primitives::Quad({2, 3}); }, {2, 3, 0}, false},
};

TEST(MeshTest, PrimitivesHaveTheirSizeAndValidTriangles) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const MeshPtr mesh = c.make();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->Indices().size() % 3, 0u);
    const glm::vec3 size = mesh->BoundsMax() - mesh->BoundsMin();
    // The tolerance leaves room for round shapes built from flat facets, whose outermost vertices
    // need not lie exactly on an axis.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], c.size[axis], 0.03f) << "axis " << axis;
    for (std::uint32_t index : mesh->Indices()) ASSERT_LT(index, mesh->Vertices().size());
    for (const Vertex& v : mesh->Vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
}

// The GL backend culls by winding: every triangle must wind so that cross(b-a, c-a) agrees with
// the surface normal, and on closed convex shapes that normal must point away from the centre.
TEST(MeshTest, TrianglesFaceOutwards) {
  for (const PrimitiveCase& c : kPrimitives) {
    SCOPED_TRACE(c.name);
    const MeshPtr mesh = c.make();
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &d = v[idx[t + 2]];
      // The cross product is left unnormalised: its length is twice the triangle's area, so a
      // triangle with no area gives 0 and fails the check too. Summing the three vertex normals
      // gives an average direction, which suits smooth shapes where they differ.
      const glm::vec3 geometric = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::dot(geometric, a.normal + b.normal + d.normal), 0.0f) << "triangle " << t / 3;
      if (c.convexAroundOrigin) {
        const glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
        ASSERT_GT(glm::dot(geometric, centre), 0.0f) << "triangle " << t / 3 << " faces inwards";
      }
    }
  }
}

// The ramp is centred on the origin, so a height of 2 puts the top edge at y = 1 and a depth of 4
// puts the high end at z = 2.
TEST(MeshTest, RampRisesTowardsPositiveZ) {
  const MeshPtr ramp = Primitives::Ramp({1, 2, 4});
  for (const Vertex& v : ramp->Vertices()) {
    // The top edge (full height) is only at the +Z end.
    if (v.position.y > 0.99f) {
      EXPECT_NEAR(v.position.z, 2.0f, 1e-5f);
    }
  }
}

TEST(MeshTest, QuadFacesNegativeZ) {
  const MeshPtr quad = Primitives::Quad({1, 1});
  for (const Vertex& v : quad->Vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

// Two boxes with equal contents must still differ, so an id stands for the mesh object and not for
// its shape.
TEST(MeshTest, EveryMeshGetsItsOwnId) {
  const MeshPtr a = Primitives::Box({1, 1, 1});
  const MeshPtr b = Primitives::Box({1, 1, 1});
  EXPECT_NE(a->Id(), b->Id());
}

}  // namespace
}  // namespace Engine::Render

namespace Engine::Render {
namespace {

TEST(MeshTest, MergedPiecesKeepTheirPlacesColoursAndFacing) {
  const MeshPtr box = Primitives::Box({1, 1, 1});
  const glm::mat4 right = glm::translate(glm::mat4(1.0f), {3, 0, 0});
  // A pure rotation has no scale, so its 3x3 part can turn the normals directly, without an
  // inverse transpose.
  const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  const MeshPtr merged = MergeMeshes({{box.get(), right, {1, 0, 0, 1}}, {box.get(), turned, {0, 0, 1, 1}}});
  ASSERT_EQ(merged->Vertices().size(), 2 * box->Vertices().size());
  EXPECT_EQ(merged->TriangleCount(), 2 * box->TriangleCount());
  // The piece moved by 3 spans x 2.5 to 3.5 and the turned one stays within -0.5 to 0.5, so
  // together they span -0.5 to 3.5.
  EXPECT_EQ(merged->BoundsMin(), glm::vec3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(merged->BoundsMax(), glm::vec3(3.5f, 0.5f, 0.5f));
  const std::size_t n = box->Vertices().size();
  // Vertices are appended in the order of the pieces: the first box fills 0 to n - 1 and the
  // second starts at n.
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(merged->Vertices()[i].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged->Vertices()[n + i].color, glm::vec4(0, 0, 1, 1));
    // A turned piece's normals turn with it.
    const glm::vec3 expected = glm::mat3(turned) * box->Vertices()[i].normal;
    EXPECT_NEAR(glm::distance(merged->Vertices()[n + i].normal, expected), 0.0f, 1e-5f);
  }
  for (std::uint32_t index : merged->Indices()) EXPECT_LT(index, merged->Vertices().size());
}

}  // namespace
}  // namespace Engine::Render
