/*
 * Collects the problems of a battle map as readable lines instead of stopping at the first.
 * CheckMap takes a loaded map and its mesh, checks counts, then flattens the spawn, mission and
 * route points into one named list and tests them for being on the mesh, inside the world-map
 * rectangle and reachable. CheckMapFile and MapSummary load the map and build the mesh beforehand;
 * a failure there is reported alone, as there is nothing to test against.
 */
#include "maps/MapCheck.h"

#include <chrono>
#include <sstream>

#include "maps/MapFile.h"
#include "maps/MapGeometry.h"

namespace Source::Scripts::Maps {
namespace {

using Engine::Navigation::NavMesh;
using Engine::Navigation::NavPath;
using Engine::Navigation::PathStatus;

constexpr std::size_t kMinTeamPoints = 5;     // a team fight puts five on each side
constexpr std::size_t kMinCommonPoints = 10;  // a free-for-all has ten fighters

// The name is the point's place in the map data, so a problem line leads back to the entry to
// edit.
struct NamedPoint {
  std::string name;
  Vector3 position;
};

std::string Describe(Vector3 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}

// The order matters to CheckMap: the first listed point that lies on the mesh becomes the start of
// its path tests, teamOnePoints[0] if that one does.
std::vector<NamedPoint> AllPoints(const MapData& map) {
  std::vector<NamedPoint> points;
  auto list = [&](const char* name, const std::vector<SpawnPointData>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) points.push_back({std::string(name) + "[" + std::to_string(i) + "]", v[i].position});
  };
  list("teamOnePoints", map.teamOnePoints);
  list("teamTwoPoints", map.teamTwoPoints);
  list("commonPoints", map.commonPoints);
  for (const auto& [n, p] : map.missionPlayerPoints) points.push_back({"missionPlayerPoints." + std::to_string(n), p.position});
  // The index runs over start points and threshold points together: with 4 start points,
  // thresholdPoints[1] of the file is reported as [5].
  for (const auto& [n, c] : map.missionContainers) {
    for (std::size_t i = 0; i < c.spawnPoints.size(); ++i) {
      points.push_back({"missionSpawnPointsContainers." + std::to_string(n) + "[" + std::to_string(i) + "]",
                        c.spawnPoints[i].point.position});
    }
  }
  for (std::size_t w = 0; w < map.ways.size(); ++w) {
    for (std::size_t i = 0; i < map.ways[w].points.size(); ++i) {
      points.push_back({"waypoints[" + std::to_string(w) + "].points[" + std::to_string(i) + "]", map.ways[w].points[i]});
    }
  }
  return points;
}

void CheckCounts(const MapData& map, std::vector<std::string>& problems) {
  if (map.teamOnePoints.size() < kMinTeamPoints) problems.push_back("teamOnePoints: fewer than 5 points");
  if (map.teamTwoPoints.size() < kMinTeamPoints) problems.push_back("teamTwoPoints: fewer than 5 points");
  if (map.commonPoints.size() < kMinCommonPoints) problems.push_back("commonPoints: fewer than 10 points");
  // A route whose team is None raises neither flag, so a map with only such routes gets both
  // problems below.
  bool team1 = false, team2 = false;
  for (const WayData& way : map.ways) {
    team1 |= way.team == PointTeam::Team1;
    team2 |= way.team == PointTeam::Team2;
  }
  if (!team1) problems.push_back("waypoints: no route for Team1");
  if (!team2) problems.push_back("waypoints: no route for Team2");
  // Mission numbers run from 0 to kMissionsPerMap - 1 here; entries beyond that range are not
  // looked at, though AllPoints still lists their points.
  for (int n = 0; n < kMissionsPerMap; ++n) {
    const std::string key = std::to_string(n);
    if (!map.missionPlayerPoints.count(n)) problems.push_back("missionPlayerPoints." + key + ": missing");
    auto it = map.missionContainers.find(n);
    if (it == map.missionContainers.end()) {
      problems.push_back("missionSpawnPointsContainers." + key + ": missing");
      continue;
    }
    const auto& points = it->second.spawnPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // A threshold above the container's size would fire before the first wave has died.
      if (points[i].isThreshold && points[i].threshold > static_cast<int>(points.size())) {
        problems.push_back("missionSpawnPointsContainers." + key + "[" + std::to_string(i) +
                           "]: threshold larger than the number of points");
      }
    }
  }
}

}  // namespace

std::vector<std::string> CheckMap(const MapData& map, const NavMesh& mesh) {
  std::vector<std::string> problems;
  CheckCounts(map, problems);
  const std::vector<NamedPoint> points = AllPoints(map);
  // The rectangle is centred on worldMap.position, and sizeY runs along Z. With position.x 10 and
  // sizeX 80, x may go from -30 to 50, both ends included.
  const float halfX = map.worldMap.sizeX / 2, halfZ = map.worldMap.sizeY / 2;
  // Pointers into points, which stays unchanged from here on; adding to it could move the elements
  // and leave these dangling.
  std::vector<const NamedPoint*> onMesh;
  for (const NamedPoint& p : points) {
    Engine::Navigation::NavMeshHit hit;
    if (!mesh.SamplePosition(p.position, kOnMeshTolerance, &hit)) {
      problems.push_back(p.name + ": " + Describe(p.position) + " is not on the navigation mesh");
    } else {
      // Only points on the mesh go on to the path test, so one off the mesh is not also reported
      // as unreachable.
      onMesh.push_back(&p);
    }
    if (std::fabs(p.position.x - map.worldMap.position.x) > halfX || std::fabs(p.position.z - map.worldMap.position.z) > halfZ) {
      problems.push_back(p.name + ": " + Describe(p.position) + " lies outside worldMapData");
    }
  }
  // Paths are symmetric on a nav mesh, so all points reaching one point reach each other.
  if (!onMesh.empty()) {
    // One path per point is enough, instead of one for each pair. If the hub itself is cut off,
    // the other points are the ones reported, each with the hub's name at the end.
    const NamedPoint& hub = *onMesh.front();
    NavPath path;
    for (const NamedPoint* p : onMesh) {
      if (p == &hub) continue;
      if (mesh.CalculatePath(hub.position, p->position, path, kOnMeshTolerance) != PathStatus::PathComplete) {
        problems.push_back(p->name + ": " + Describe(p->position) + " cannot be reached from " + hub.name);
      }
    }
  }
  return problems;
}

std::vector<std::string> CheckMapFile(const std::filesystem::path& contentRoot, const std::string& name) {
  MapLoadResult loaded = LoadMap(contentRoot, name);
  if (!loaded.map) return {loaded.error};
  std::string error;
  auto mesh = BuildNavMesh(*loaded.map, {}, nullptr, &error);
  if (!mesh) return {loaded.map->sourceFile + ": navigation mesh: " + error};
  return CheckMap(*loaded.map, *mesh);
}

std::vector<std::string> CheckAllMaps(const std::filesystem::path& contentRoot) {
  std::vector<std::string> problems;
  for (const std::string& name : ShippedMapNames()) {
    // A map that fails to load adds its one error and the loop goes on to the next, giving lines
    // such as "Maps/Town: commonPoints: fewer than 10 points".
    for (std::string& p : CheckMapFile(contentRoot, name)) problems.push_back("Maps/" + name + ": " + p);
  }
  return problems;
}

std::string MapSummary(const std::filesystem::path& contentRoot, const std::string& name) {
  std::ostringstream out;
  MapLoadResult loaded = LoadMap(contentRoot, name);
  if (!loaded.map) return loaded.error + "\n";
  const MapData& map = *loaded.map;
  const MapTriangles triangles = BuildTriangles(map);
  // The clock starts after loading and BuildTriangles, so the figure covers the mesh build alone.
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  auto mesh = BuildNavMesh(map, {}, nullptr, &error);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  out << map.name << " (" << map.sourceFile << ")\n";
  out << "  primitives " << map.geometry.size() << ", triangles " << triangles.indices.size() / 3 << "\n";
  out << "  world map " << map.worldMap.sizeX << " x " << map.worldMap.sizeY << " m at " << Describe(map.worldMap.position) << "\n";
  out << "  spawn points: team one " << map.teamOnePoints.size() << ", team two " << map.teamTwoPoints.size()
      << ", common " << map.commonPoints.size() << ", mission player " << map.missionPlayerPoints.size() << "\n";
  out << "  routes " << map.ways.size() << ", mission containers " << map.missionContainers.size() << "\n";
  if (!mesh) {
    out << "  navigation mesh: " << error << "\n";
    // Without a mesh the counts above are still returned, but CheckMap cannot run.
    return out.str();
  }
  out << "  navigation mesh: " << mesh->PolygonCount() << " polygons, " << mesh->Data().size() << " bytes, built in "
      << static_cast<int>(ms) << " ms\n";
  const std::vector<std::string> problems = CheckMap(map, *mesh);
  out << "  problems: " << problems.size() << "\n";
  for (const std::string& p : problems) out << "    " << p << "\n";
  return out.str();
}

}  // namespace Source::Scripts::Maps
