// Nav-mesh build time per map, path queries, and agent updates for 10, 100 and 1,000 agents.
#include <benchmark/benchmark.h>

#include "maps/MapFile.h"
#include "maps/MapGeometry.h"
#include "platform/navigation/NavAgents.h"

namespace {

using namespace Source::Scripts::Maps;
namespace Nav = Engine::Navigation;

// Times the navigation mesh and its users on the game's maps. Each benchmark loads its map and
// prepares its geometry or mesh before the timed loop, so the loop holds the build, the load, the
// query or the agent update. The points gathered from the map serve as path ends and agent goals,
// picked by index arithmetic, so every run asks for the same sequence.
MapData Load(const std::string& name) { return *LoadMap(KORVEX_CONTENT_DIR, name).map; }

// Spawn points come first, then the patrol points. Callers take indices modulo the size, so the
// map must yield at least one point.
std::vector<Engine::Vector3> Points(const MapData& map) {
  std::vector<Engine::Vector3> points;
  for (const auto* list : {&map.teamOnePoints, &map.teamTwoPoints, &map.commonPoints}) {
    for (const SpawnPointData& p : *list) points.push_back(p.position);
  }
  for (const WayData& way : map.ways) points.insert(points.end(), way.points.begin(), way.points.end());
  return points;
}

void NavMeshBuild(benchmark::State& state) {
  const std::string name = ShippedMapNames()[static_cast<std::size_t>(state.range(0))];
  const MapData map = Load(name);
  const Nav::NavGeometry geometry = NavGeometryOf(BuildTriangles(map));
  for (auto _ : state) benchmark::DoNotOptimize(Nav::NavMesh::Build(geometry, BotNavSettings()));
  state.SetLabel(name);
}
// The range includes both ends, so this runs maps 0, 1, 2 and 3.
BENCHMARK(NavMeshBuild)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void NavMeshFromCacheData(benchmark::State& state) {
  const MapData map = Load("Town");
  const auto mesh = BuildNavMesh(map, {});
  // Data() is called inside the loop, so its cost is part of the figure.
  for (auto _ : state) benchmark::DoNotOptimize(Nav::NavMesh::FromData(mesh->Data()));
}
BENCHMARK(NavMeshFromCacheData)->Unit(benchmark::kMicrosecond);

void PathQuery(benchmark::State& state) {
  const std::string name = ShippedMapNames()[static_cast<std::size_t>(state.range(0))];
  const MapData map = Load(name);
  const auto mesh = BuildNavMesh(map, {});
  const std::vector<Engine::Vector3> points = Points(map);
  Nav::NavPath path;
  path.corners.reserve(256);
  std::size_t i = 0;
  for (auto _ : state) {
    const Engine::Vector3 a = points[i % points.size()];
    // With 20 points, i = 2 asks for a path from point 2 to point 17, and i = 3 from 3 to 24 % 20
    // = 4.
    const Engine::Vector3 b = points[(i * 7 + 3) % points.size()];
    ++i;
    benchmark::DoNotOptimize(mesh->CalculatePath(a, b, path));
  }
  state.SetLabel(name);
  state.counters["paths/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(PathQuery)->DenseRange(0, 3);

// One frame (1/60 s) of every agent walking its patrol; re-planned at each arrival.
void AgentUpdate(benchmark::State& state) {
  const MapData map = Load("Outpost");
  const auto mesh = BuildNavMesh(map, {});
  const std::vector<Engine::Vector3> points = Points(map);
  // Built from the mesh and declared after it, so it is destroyed first.
  Nav::NavAgents agents(*mesh);
  std::vector<Nav::AgentId> ids;
  const auto count = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i < count; ++i) {
    ids.push_back(agents.Add(points[i % points.size()]));
    agents.SetDestination(ids.back(), points[(i * 5 + 1) % points.size()]);
  }
  std::size_t replans = 0;
  for (auto _ : state) {
    agents.Update(1.0f / 60.0f);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (!agents.HasPath(ids[i])) {
        // The shared counter moves the goal on at each re-plan, so an agent is not sent to the
        // same point again and again. This planning is timed with the update.
        agents.SetDestination(ids[i], points[(i + replans++) % points.size()]);
      }
    }
  }
  state.counters["agents"] = static_cast<double>(count);
  // Inverting the rate gives seconds per agent: 1,000 agents at 2 ms a frame come out as 2
  // microseconds.
  state.counters["ns/agent"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(AgentUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
