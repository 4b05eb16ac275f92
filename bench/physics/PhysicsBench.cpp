// Closest-hit ray casts against each shipped map, with the static geometry as one triangle-mesh body
// (what the game uses) and as one convex body per primitive; and a character capsule walking.
#include <benchmark/benchmark.h>

#include "maps/MapFile.h"
#include "maps/MapGeometry.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterCapsule.h"

namespace {

using namespace Source::Scripts::Maps;
namespace Physics = Engine::Physics;

// Times ray casts and capsule moves against a map's static colliders. MapWorld loads the map and
// fills a physics world in the chosen form, and each benchmark is registered once per form, so
// both forms meet the same rays and the same walk. The rays are drawn from a fixed seed before the
// timed loop.
enum class StaticForm { TriangleMesh, ConvexPerPrimitive };

struct MapWorld {
  MapData map;
  Physics::PhysicsWorld world;
  explicit MapWorld(const std::string& name, StaticForm form = StaticForm::TriangleMesh) {
    map = *LoadMap(KORVEX_CONTENT_DIR, name).map;
    if (form == StaticForm::TriangleMesh) {
      AddColliders(map, world);
    } else {
      AddPrimitiveColliders(map, world);
    }
  }
};

// Rays from head height at random places in random horizontal-ish directions, as bullets and
// sight checks cast them.
void ClosestHitRay(benchmark::State& state, StaticForm form) {
  const std::string name = ShippedMapNames()[static_cast<std::size_t>(state.range(0))];
  MapWorld w(name, form);
  std::vector<std::pair<Engine::Vector3, Engine::Vector3>> rays;
  std::uint32_t seed = 12345;
  // The unsigned product wraps modulo 2^32 by design. Dropping the low 8 bits leaves 24, which a
  // float holds exactly, so the result lies in [0, 1) and never reaches 1.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  // Half extents, with the map's sizeY lying along z. For a sizeX of 60, a draw of 0.75 gives x =
  // (1.5 - 1) * 30 = 15.
  const float hx = w.map.worldMap.sizeX / 2, hz = w.map.worldMap.sizeY / 2;
  for (int i = 0; i < 1024; ++i) {
    const Engine::Vector3 origin((next() * 2 - 1) * hx, 1.6f, (next() * 2 - 1) * hz);
    const float a = next() * 6.2831853f;
    // The horizontal part has length 1 and y stays within 0.1 of zero, so a ray tilts by less than
    // 6 degrees.
    rays.emplace_back(origin, Engine::Vector3(std::sin(a), (next() - 0.5f) * 0.2f, std::cos(a)));
  }
  std::size_t i = 0, hits = 0;
  Physics::RaycastHit hit;
  for (auto _ : state) {
    // The mask wraps the index only because there are 1,024 rays; another count needs another
    // power of two and its mask.
    const auto& [o, d] = rays[i++ & 1023];
    hits += w.world.Raycast(o, d, &hit, 100.0f);
  }
  state.SetLabel(name);
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(ClosestHitRay, mesh, StaticForm::TriangleMesh)->DenseRange(0, 3);
BENCHMARK_CAPTURE(ClosestHitRay, convex, StaticForm::ConvexPerPrimitive)->DenseRange(0, 3);

void CharacterWalk(benchmark::State& state, StaticForm form) {
  MapWorld w("Town", form);
  Physics::CharacterCapsule capsule(w.world, {}, {-30, 0.05f, 0});
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    // Each step is 0.08 long horizontally and turns by 0.006 radians, so an unhindered walk closes
    // a circle of radius about 13 after some 1,047 moves. The small downward part presses the
    // capsule towards the floor.
    capsule.Move({std::sin(t * 0.3f) * 0.08f, -0.008f, std::cos(t * 0.3f) * 0.08f});
  }
  state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(CharacterWalk, mesh, StaticForm::TriangleMesh);
BENCHMARK_CAPTURE(CharacterWalk, convex, StaticForm::ConvexPerPrimitive);

}  // namespace
