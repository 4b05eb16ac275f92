// Ray, line, sphere and overlap queries make no Bullet allocation once the world is built (our own
// query code holds its results on the stack and in caller storage).
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdlib>

#include "platform/physics/PhysicsWorld.h"

namespace {
// Replaces Bullet's aligned allocator with a counting one and checks that a batch of physics
// queries leaves the count at zero. The test builds a world with a floor, a mesh wall and a row of
// boxes, steps it, then runs the same query batch twice. Only the second run is counted: the
// allocator hook reads the flag and raises the counter, both shared as globals. The hook has to be
// in place before the world exists and is removed after the world is gone.
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};

void* CountedAlignedAlloc(size_t size, int alignment) {
  if (g_counting) ++g_allocations;
  // aligned_alloc expects a size that is a multiple of the alignment, so the size is rounded up:
  // 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
  return std::aligned_alloc(static_cast<size_t>(alignment), (size + static_cast<size_t>(alignment) - 1) /
                                                                static_cast<size_t>(alignment) * static_cast<size_t>(alignment));
}
void CountedAlignedFree(void* p) { std::free(p); }
}  // namespace

namespace Engine::Physics {
namespace {

TEST(PhysicsQueries, AllocateNothing) {
  // The inner block destroys the world before the default allocator returns, so memory taken
  // through this pair is also released through it.
  btAlignedAllocSetCustomAligned(&CountedAlignedAlloc, &CountedAlignedFree);
  {
    PhysicsWorld world;
    BodyDesc floor;
    floor.shape = ShapeDesc::Box({50, 0.5f, 50});
    floor.position = {0, -0.5f, 0};
    world.AddBody(floor);
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5, 0, 10}, {5, 0, 10}, {5, 4, 10}, {-5, 4, 10}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    BodyDesc wall;
    wall.shape = ShapeDesc::Mesh(mesh);
    world.AddBody(wall);
    for (int i = 0; i < 20; ++i) {
      BodyDesc box;
      box.shape = ShapeDesc::Box({0.5f, 0.5f, 0.5f});
      box.position = {static_cast<float>(i) - 10.0f, 0.5f, 5.0f};
      box.layer = i % 2 ? Layer::AI : Layer::Default;
      box.isTrigger = i % 5 == 0;
      world.AddBody(box);
    }
    world.Step();
    auto queries = [&] {
      RaycastHit hit;
      std::array<RaycastHit, 8> hits;
      std::array<BodyId, 8> bodies;
      int found = 0;
      for (int i = 0; i < 50; ++i) {
        const Vector3 origin(static_cast<float>(i % 10) - 5.0f, 1.0f, 0.0f);
        found += world.Raycast(origin, {0, 0, 1}, &hit, 100.0f);
        found += world.Raycast(origin, {0.1f, -0.2f, 1}, &hit, 100.0f, 1u << Layer::AI, QueryTriggerInteraction::Ignore);
        found += world.Linecast(origin, origin + Vector3(0, 0, 20), &hit);
        found += world.SphereCast(origin, 0.3f, {0, 0, 1}, &hit, 50.0f);
        found += world.RaycastAll(origin, {0, 0, 1}, hits, 100.0f);
        found += world.OverlapSphere({origin.x, 0.5f, 5.0f}, 1.0f, bodies);
      }
      return found;
    };
    const int warm = queries();  // first use may size internal stacks
    g_allocations = 0;
    g_counting = true;
    const int measured = queries();
    g_counting = false;
    EXPECT_EQ(measured, warm);
    // Without a hit, the zero count would say nothing about the code that collects results.
    EXPECT_GT(measured, 0);
    EXPECT_EQ(g_allocations.load(), 0);
  }
  btAlignedAllocSetCustomAligned(nullptr, nullptr);
}

}  // namespace
}  // namespace Engine::Physics
