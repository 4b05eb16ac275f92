// The map format reader, the shipped maps' content check, and physics and paths on real maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "maps/MapCheck.h"
#include "maps/MapFile.h"
#include "maps/MapGeometry.h"
#include "platform/physics/CharacterMotor.h"

namespace Source::Scripts::Maps {
namespace {

using nlohmann::json;

// The smallest complete map: a floor, one point of each kind, one route per team, mission 1.
json MinimalMap() {
  // Parsed anew on each call, so a test can edit its copy without touching another's. The floor
  // box is 1 high and centred at y -0.5, which puts its top at y 0, the height of the points. The
  // point in teamTwoPoints leaves out rotationY on purpose, for the test of its default.
  return json::parse(R"({
    "name": "Tiny",
    "materials": {"floor": {"color": [0.5, 0.5, 0.5]}},
    "geometry": [{"type": "box", "position": [0, -0.5, 0], "size": [20, 1, 20], "material": "floor"},
                 {"type": "ramp", "position": [5, 0, 0], "size": [2, 1, 4], "rotationY": 90, "material": "floor"}],
    "spawnPoints": {
      "teamOnePoints": [{"position": [-5, 0, 0], "rotationY": 90}],
      "teamTwoPoints": [{"position": [5, 0, 5]}],
      "commonPoints": [{"position": [0, 0, 0]}],
      "missionPlayerPoints": {"1": {"position": [-5, 0, -5]}}
    },
    "missionSpawnPointsContainers": {
      "1": {"startPoints": [{"position": [3, 0, 3], "behaviourType": "Patrol", "tierType": "SniperOne", "tierNumber": 2}],
            "thresholdPoints": [{"position": [3, 0, -3], "behaviourType": "Aggressive", "tierType": "AssaultTwo",
                                 "tierNumber": 1, "threshold": 1}]}
    },
    "waypoints": [{"team": "Team1", "points": [[-5, 0, 0], [0, 0, 0]]},
                  {"team": "Team2", "points": [[5, 0, 5], [0, 0, 5]]}],
    "worldMapData": {"position": [0, 0, 0], "size": [20, 20]}
  })");
}

// Values are chosen to differ from defaults where possible, so a field that was skipped shows up.
// Mission keys are text in the file and become whole numbers in the map.
TEST(MapFile, ReadsEveryFieldOfACompleteFile) {
  const MapLoadResult result = ParseMap(MinimalMap(), "Tiny.json");
  ASSERT_TRUE(result.map) << result.error;
  const MapData& m = *result.map;
  EXPECT_EQ(m.name, "Tiny");
  ASSERT_EQ(m.geometry.size(), 2u);
  EXPECT_EQ(m.geometry[1].kind, PrimitiveKind::Ramp);
  EXPECT_EQ(m.geometry[1].rotationY, 90.0f);
  EXPECT_EQ(m.teamOnePoints[0].rotationY, 90.0f);
  EXPECT_EQ(m.teamTwoPoints[0].rotationY, 0.0f);  // optional, defaults to 0
  // The file's startPoints and thresholdPoints end up in one list, with start points first. From
  // there on isThreshold tells them apart, and threshold has a meaning for the second kind.
  ASSERT_EQ(m.missionContainers.at(1).spawnPoints.size(), 2u);
  const MissionSpawnPointData& start = m.missionContainers.at(1).spawnPoints[0];
  EXPECT_FALSE(start.isThreshold);
  EXPECT_EQ(start.behaviourType, BehaviourType::Patrol);
  EXPECT_EQ(start.tierType, TierType::SniperOne);
  EXPECT_EQ(start.tierNumber, 2);
  const MissionSpawnPointData& later = m.missionContainers.at(1).spawnPoints[1];
  EXPECT_TRUE(later.isThreshold);
  EXPECT_EQ(later.threshold, 1);
  EXPECT_EQ(later.tierType, TierType::AssaultTwo);
  EXPECT_EQ(m.ways[1].team, PointTeam::Team2);
  EXPECT_EQ(m.missionPlayerPoints.at(1).position, Vector3(-5, 0, -5));
  EXPECT_EQ(m.worldMap.sizeX, 20.0f);
}

// Each case makes one change to a complete map, so the error can come only from that change. The
// message must give the path of the field, including array positions and mission keys, because map
// authors find the fault by it.
TEST(MapFile, MalformedOrIncompleteFilesAreRefusedNamingTheField) {
  // One fault: how to spoil the map, and the words the error must contain.
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    const char* expected;  // part of the error after the file name
  };
  // The edits keep the rest of the map valid. The case with key "-1" copies a correct container,
  // so only the key is at fault. Turning the ramp into stairs makes a steps field necessary that
  // the ramp did not need. The value 1e30 would still fit in a float, so its refusal comes from a
  // limit of the reader and not from overflow.
  const Case cases[] = {
      {"missing geometry", [](json& j) { j.erase("geometry"); }, "geometry: missing"},
      {"empty geometry", [](json& j) { j["geometry"] = json::array(); }, "geometry: must not be empty"},
      {"unknown primitive", [](json& j) { j["geometry"][0]["type"] = "sphere"; }, "geometry[0].type: unknown value \"sphere\""},
      {"negative size", [](json& j) { j["geometry"][0]["size"][1] = -1; }, "geometry[0].size: every size must be greater than 0"},
      {"short vector", [](json& j) { j["geometry"][0]["position"] = {1, 2}; }, "geometry[0].position: expected [x, y, z]"},
      {"text for a number", [](json& j) { j["geometry"][0]["position"][0] = "one"; }, "geometry[0].position[0]: expected a number"},
      {"unknown material", [](json& j) { j["geometry"][1]["material"] = "gold"; }, "geometry[1].material: unknown material \"gold\""},
      {"colour out of range", [](json& j) { j["materials"]["floor"]["color"][0] = 2; }, "materials.floor.color: each channel"},
      {"stairs without steps", [](json& j) { j["geometry"][1]["type"] = "stairs"; }, "geometry[1].steps: missing"},
      {"missing team points", [](json& j) { j["spawnPoints"].erase("teamTwoPoints"); }, "spawnPoints.teamTwoPoints: missing"},
      {"empty common points", [](json& j) { j["spawnPoints"]["commonPoints"] = json::array(); }, "spawnPoints.commonPoints: must not be empty"},
      {"mission key not a number", [](json& j) { j["spawnPoints"]["missionPlayerPoints"]["one"] = {{"position", {0, 0, 0}}}; },
       "spawnPoints.missionPlayerPoints.one: key must be a mission number"},
      {"negative mission key", [](json& j) { j["missionSpawnPointsContainers"]["-1"] = j["missionSpawnPointsContainers"]["1"]; },
       "missionSpawnPointsContainers.-1: key must be a mission number"},
      {"unknown behaviour", [](json& j) { j["missionSpawnPointsContainers"]["1"]["startPoints"][0]["behaviourType"] = "Coward"; },
       "missionSpawnPointsContainers.1.startPoints[0].behaviourType: unknown value \"Coward\""},
      {"fractional tier", [](json& j) { j["missionSpawnPointsContainers"]["1"]["startPoints"][0]["tierNumber"] = 1.5; },
       "startPoints[0].tierNumber: expected a whole number"},
      {"threshold missing", [](json& j) { j["missionSpawnPointsContainers"]["1"]["thresholdPoints"][0].erase("threshold"); },
       "thresholdPoints[0].threshold: missing"},
      {"threshold zero", [](json& j) { j["missionSpawnPointsContainers"]["1"]["thresholdPoints"][0]["threshold"] = 0; },
       "thresholdPoints[0].threshold: must be between 1 and 100"},
      {"no start points", [](json& j) { j["missionSpawnPointsContainers"]["1"]["startPoints"] = json::array(); },
       "missionSpawnPointsContainers.1.startPoints: must not be empty"},
      {"route of one point", [](json& j) { j["waypoints"][0]["points"] = {{0, 0, 0}}; }, "waypoints[0].points: a route needs at least 2 points"},
      {"unknown team", [](json& j) { j["waypoints"][0]["team"] = "Team3"; }, "waypoints[0].team: unknown value \"Team3\""},
      {"world map size", [](json& j) { j["worldMapData"]["size"] = {10, 0}; }, "worldMapData.size[1]: must be greater than 0"},
      {"not an object", [](json& j) { j = json::array(); }, "(top): expected an object"},
      {"huge number", [](json& j) { j["geometry"][0]["position"][2] = 1e30; }, "geometry[0].position[2]: number out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so an earlier edit cannot cause or hide a later error.
    json j = MinimalMap();
    c.edit(j);
    const MapLoadResult result = ParseMap(j, "Maps/Tiny.json");
    EXPECT_FALSE(result.map);
    // A search backwards from position 0 can match only at the start of the text, so this checks
    // that the error begins with the file name.
    EXPECT_EQ(result.error.rfind("Maps/Tiny.json: ", 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
  }
}

// Faults met before any field is read: text that ends too early, a number too large for a double,
// and a file that is not there. They come back as an error text in the result, like a bad field,
// so callers need no second way to handle them.
TEST(MapFile, TextThatIsNotJsonAndMissingFilesAreRefused) {
  MapLoadResult result = ParseMapText("{\"name\": ", "Broken.json");
  EXPECT_FALSE(result.map);
  EXPECT_EQ(result.error.rfind("Broken.json: not valid JSON", 0), 0u) << result.error;
  // A number the JSON library cannot hold is refused like any other fault.
  result = ParseMapText(R"({"x": 1e400})", "Huge.json");
  EXPECT_FALSE(result.map);
  EXPECT_EQ(result.error.rfind("Huge.json: not valid JSON", 0), 0u) << result.error;
  // LoadMap takes the map's bare name and adds the .json ending itself, as the error shows.
  result = LoadMap(KORVEX_CONTENT_DIR, "NoSuchMap");
  EXPECT_FALSE(result.map);
  EXPECT_NE(result.error.find("NoSuchMap.json: cannot be read"), std::string::npos);
}

// ParseMap accepts this map, since its fields are complete. CheckMap asks for more: data for each
// mission up to 11, at least 5 points per team, points that lie on the navigation mesh, and routes
// that can be walked.
TEST(MapCheck, FindsMissingMissionsOffMeshAndUnreachablePoints) {
  MapLoadResult result = ParseMap(MinimalMap(), "Tiny.json");
  ASSERT_TRUE(result.map);
  MapData map = *result.map;
  map.commonPoints.push_back({{0, 5, 0}, 0});  // floating in the air
  // A box fenced all round in the corner: on the mesh but cut off.
  map.geometry.push_back({PrimitiveKind::Box, {-7, 0.75f, 7}, {6, 1.5f, 0.4f}, 0.5f, 1, 1, 0, "floor"});
  // The two walls cover x -10 to -4 around z 7, and z 6.8 to 10.4 around x -4.2. With the floor
  // ending at x -10 and z 10 they close off the corner, and the route point added next, (-8, 0,
  // 9), lies inside it.
  map.geometry.push_back({PrimitiveKind::Box, {-4.2f, 0.75f, 8.6f}, {0.4f, 1.5f, 3.6f}, 0.5f, 1, 1, 0, "floor"});
  map.ways[0].points.push_back({-8, 0, 9});
  std::string error;
  // The mesh has to be built after the walls are added; a mesh of the unchanged map would still
  // connect the corner.
  auto mesh = BuildNavMesh(map, {}, nullptr, &error);
  ASSERT_TRUE(mesh) << error;
  const std::vector<std::string> problems = CheckMap(map, *mesh);
  // Looks for part of a message, so a test can name the field and the fault without repeating the
  // full text.
  auto has = [&](const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("missionSpawnPointsContainers.2: missing"));
  EXPECT_TRUE(has("missionPlayerPoints.11: missing"));
  EXPECT_FALSE(has("missionPlayerPoints.12: missing")) << "the last mission number is 11";
  // Mission 1 and the Team1 route are present in the map, so the check must stay silent about
  // them.
  EXPECT_FALSE(has("missionSpawnPointsContainers.1: missing"));
  EXPECT_TRUE(has("commonPoints[1]: (0, 5, 0) is not on the navigation mesh"));
  EXPECT_TRUE(has("waypoints[0].points[2]: (-8, 0, 9) cannot be reached"));
  EXPECT_TRUE(has("teamOnePoints: fewer than 5 points"));
  EXPECT_FALSE(has("waypoints: no route for Team1"));
}

// ---------------------------------------------------------------------------------------------

class ShippedMap : public ::testing::TestWithParam<std::string> {};

// Reports each problem as a failure of its own, so one run lists everything wrong with a map
// instead of stopping at the first.
TEST_P(ShippedMap, PassesTheContentCheck) {
  const std::vector<std::string> problems = CheckMapFile(KORVEX_CONTENT_DIR, GetParam());
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

// Joins both teams' points into one list, so pairs within a team and across teams are tried. Each
// pair is tried in one direction: 10 points give 45 paths. A path that ends short of its goal is
// not PathComplete and fails.
TEST_P(ShippedMap, EveryPairOfTeamSpawnPointsIsConnected) {
  MapLoadResult loaded = LoadMap(KORVEX_CONTENT_DIR, GetParam());
  ASSERT_TRUE(loaded.map) << loaded.error;
  auto mesh = BuildNavMesh(*loaded.map, {});
  ASSERT_TRUE(mesh);
  std::vector<SpawnPointData> points = loaded.map->teamOnePoints;
  points.insert(points.end(), loaded.map->teamTwoPoints.begin(), loaded.map->teamTwoPoints.end());
  Engine::Navigation::NavPath path;
  for (std::size_t a = 0; a < points.size(); ++a) {
    for (std::size_t b = a + 1; b < points.size(); ++b) {
      EXPECT_EQ(mesh->CalculatePath(points[a].position, points[b].position, path),
                Engine::Navigation::PathStatus::PathComplete)
          << a << " -> " << b;
    }
  }
}

TEST_P(ShippedMap, RaysHitTheGeometryByMaskAndTrigger) {
  namespace Physics = Engine::Physics;
  MapLoadResult loaded = LoadMap(KORVEX_CONTENT_DIR, GetParam());
  ASSERT_TRUE(loaded.map);
  Physics::PhysicsWorld world;
  ASSERT_TRUE(AddColliders(*loaded.map, world));
  // Straight down onto each team spawn point: the ground it stands on.
  const Vector3 spawn = loaded.map->teamOnePoints[0].position;
  Physics::RaycastHit hit;
  // The ray starts 1 m above the point and looks down, so the first thing it meets should be the
  // ground at the point's own height. A normal with y above 0.99 leans less than about 8 degrees
  // from upright.
  ASSERT_TRUE(world.Raycast(spawn + Vector3(0, 1, 0), {0, -1, 0}, &hit, 5.0f));
  EXPECT_NEAR(hit.point.y, spawn.y, 0.05f);
  EXPECT_GT(hit.normal.y, 0.99f);
  // Geometry is on "Default" only: other layers see nothing.
  EXPECT_FALSE(world.Raycast(spawn + Vector3(0, 1, 0), {0, -1, 0}, nullptr, 5.0f, Physics::GetMask({"AI", "Player"})));
  // A trigger over the spawn is seen or not as asked.
  Physics::BodyDesc zone;
  // Box takes half sizes. The trigger is centred 0.5 above the spawn and reaches 0.25 up and down,
  // so it fills heights 0.25 to 0.75. The ray starts at 1, outside the trigger, and passes it
  // before the ground.
  zone.shape = Physics::ShapeDesc::Box({1, 0.25f, 1});
  zone.position = spawn + Vector3(0, 0.5f, 0);
  zone.isTrigger = true;
  const Physics::BodyId trigger = world.AddBody(zone);
  ASSERT_TRUE(world.Raycast(spawn + Vector3(0, 1, 0), {0, -1, 0}, &hit, 5.0f, Physics::kDefaultRaycastLayers,
                            Physics::QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.body, trigger);
  // The same ray with triggers ignored must go through the zone and hit something else behind it.
  ASSERT_TRUE(world.Raycast(spawn + Vector3(0, 1, 0), {0, -1, 0}, &hit, 5.0f, Physics::kDefaultRaycastLayers,
                            Physics::QueryTriggerInteraction::Ignore));
  EXPECT_NE(hit.body, trigger);
  // The outer walls keep every ray along the ground inside the map.
  for (Vector3 dir : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
    // A ray that met nothing within 500 would mean a gap in the outer walls. The limits take the
    // map as centred on the origin, and sizeY of the world map runs along z.
    ASSERT_TRUE(world.Raycast(spawn + Vector3(0, 1, 0), dir, &hit, 500.0f));
    EXPECT_LE(std::fabs(hit.point.x), loaded.map->worldMap.sizeX / 2 + 0.01f);
    EXPECT_LE(std::fabs(hit.point.z), loaded.map->worldMap.sizeY / 2 + 0.01f);
  }
}

// Queries find the map's triangles and simulated bodies meet its boxes: a box dropped on every team
// spawn point comes to rest where a ray finds the ground, and the ray finds the mesh alone.
TEST_P(ShippedMap, FallingBodiesLandWhereRaysFindTheGround) {
  namespace Physics = Engine::Physics;
  MapLoadResult loaded = LoadMap(KORVEX_CONTENT_DIR, GetParam());
  ASSERT_TRUE(loaded.map);
  Physics::PhysicsWorld world;
  const Physics::BodyId mesh = AddColliders(*loaded.map, world);
  ASSERT_TRUE(mesh);
  std::vector<std::pair<Physics::BodyId, float>> boxes;  // with the ground height under them
  for (const auto& points : {loaded.map->teamOnePoints, loaded.map->teamTwoPoints}) {
    for (const SpawnPointData& point : points) {
      std::array<Physics::RaycastHit, 4> hits;
      // Exactly one hit is required. If the boxes that simulated bodies collide with also answered
      // queries, the ground would be found a second time.
      ASSERT_EQ(world.RaycastAll(point.position + Vector3(0, 1, 0), {0, -1, 0}, hits, 2.0f), 1);
      EXPECT_EQ(hits[0].body, mesh);
      Physics::BodyDesc d;
      // With half sizes of 0.15, a box at rest has its centre 0.15 above the ground, which is the
      // height expected at the end.
      d.shape = Physics::ShapeDesc::Box(Vector3(0.15f));
      d.type = Physics::BodyType::Dynamic;
      d.layer = Physics::Layer::Ragdoll;
      d.position = point.position + Vector3(0, 1, 0);
      boxes.emplace_back(world.AddBody(d), hits[0].point.y);
    }
  }
  // The world first steps once all boxes are in place, so the rays above met none that had already
  // fallen. At 0.02 s a step, 100 steps give them 2 s to land and settle.
  for (int i = 0; i < 100; ++i) world.Step();
  for (const auto& [box, ground] : boxes) EXPECT_NEAR(world.GetPosition(box).y, ground + 0.15f, 0.02f);
}

// Closest hit of a ray on the map's triangles, found by testing every one (the exact answer).
struct ExactHit {
  // Without a hit, distance holds the ray's full length and normal stays zero, so hit has to be
  // read first.
  bool hit = false;
  float distance = 0.0f;
  Vector3 normal{0.0f};  // facing the ray's origin
};

// Solves for the point where the ray crosses each triangle's plane, as weights u and v along two
// edges plus a distance. For the triangle (0,0,0), (1,0,0), (0,0,1) and a ray from (0.25, 1, 0.25)
// straight down, det is -1, u and v are 0.25 and the distance is 1. The direction must have length
// 1 for the distance to be in map units.
ExactHit CastOnTriangles(const MapTriangles& t, Vector3 origin, Vector3 direction, float maxDistance) {
  ExactHit best;
  best.distance = maxDistance;
  // Three indices make a triangle. The bound i + 2 leaves out an incomplete group at the end, and
  // an empty list gives no hit.
  for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
    const Vector3 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
    const Vector3 ab = b - a, ac = c - a, p = glm::cross(direction, ac);
    const float det = glm::dot(ab, p);
    // A determinant near zero means the ray runs along the triangle's plane or the triangle has no
    // area, and the divisions below would blow up. Its sign is not tested, so triangles are hit
    // from both sides.
    if (std::fabs(det) < 1e-12f) continue;
    const Vector3 s = origin - a;
    const float u = glm::dot(s, p) / det;
    const Vector3 q = glm::cross(s, ab);
    const float v = glm::dot(direction, q) / det;
    const float distance = glm::dot(ac, q) / det;
    // The crossing lies inside the triangle when u and v are not negative and add up to at most 1.
    // The best distance starts at the ray's length, so this one comparison both limits the ray and
    // keeps the nearest hit.
    if (u < 0 || v < 0 || u + v > 1 || distance <= 0 || distance >= best.distance) continue;
    Vector3 normal = glm::normalize(glm::cross(ab, ac));
    // In the example above the edges give the normal (0, -1, 0), which points along the ray, so it
    // is turned to (0, 1, 0) to face the origin.
    if (glm::dot(normal, direction) > 0) normal = -normal;
    best = {true, distance, normal};
  }
  return best;
}

// The game's one triangle-mesh body is checked against the exact answer on seeded rays that start
// outside the geometry, and against the reference of one convex body per primitive. The convex
// form is the approximate one: Bullet inflates hull bodies (ramps, cylinders) by its 4 cm collision
// margin, so their hits come up to 4 cm early and rays grazing an edge may hit or miss it, and it
// finds convex hits iteratively, to about a millimetre.
TEST_P(ShippedMap, MeshCollidersHitExactlyWhereTheConvexFormHits) {
  namespace Physics = Engine::Physics;
  MapLoadResult loaded = LoadMap(KORVEX_CONTENT_DIR, GetParam());
  ASSERT_TRUE(loaded.map) << loaded.error;
  const MapTriangles triangles = BuildTriangles(*loaded.map);
  // Two separate worlds, so a ray cast at one form of the map cannot meet the other.
  Physics::PhysicsWorld mesh, primitives;
  ASSERT_TRUE(AddColliders(*loaded.map, mesh));
  std::size_t expanded = 0;
  // A primitive can expand into several convex parts, so the number of bodies is compared with the
  // sum of the parts and not with the number of primitives.
  for (const Primitive& p : loaded.map->geometry) expanded += ExpandPrimitive(p).size();
  ASSERT_EQ(AddPrimitiveColliders(*loaded.map, primitives).size(), expanded);

  std::uint32_t seed = 20261224u;
  auto next = [&seed] {  // uniform in [0, 1)
    // The multiplication wraps at 32 bits, which is well defined for an unsigned type. The top 24
    // bits are kept because a float holds them exactly; the largest result is 16777215 / 16777216,
    // still below 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  const float hx = loaded.map->worldMap.sizeX / 2 + 5, hz = loaded.map->worldMap.sizeY / 2 + 5;
  constexpr int kRays = 2000;
  int cast = 0, hits = 0, convexDisagrees = 0, convexMoved = 0;
  while (cast < kRays) {
    // Starts range 5 beyond the map's edges on each side and from 1 below to 11 above y 0, so rays
    // also come from outside and from overhead.
    const Vector3 origin((next() * 2 - 1) * hx, next() * 12 - 1, (next() * 2 - 1) * hz);
    // Skipped starts are not counted, so 2000 rays are cast however many starts fall inside
    // solids.
    if (primitives.CheckSphere(origin, 0.05f)) continue;  // inside a solid (or touching it)
    const Vector3 direction = glm::normalize(Vector3(next() * 2 - 1, next() * 2 - 1, next() * 2 - 1));
    ++cast;
    const ExactHit exact = CastOnTriangles(triangles, origin, direction, 200.0f);
    Physics::RaycastHit onMesh, onPrimitives;
    // Here no disagreement is allowed: the triangle mesh must hit and miss just as the exact test
    // does. Stopping at the first difference leaves the ray's number in the message.
    ASSERT_EQ(mesh.Raycast(origin, direction, &onMesh, 200.0f), exact.hit) << "ray " << cast;
    const bool convexHit = primitives.Raycast(origin, direction, &onPrimitives, 200.0f);
    // Counted and not failed at once, because the convex form may differ on a few grazing rays.
    if (convexHit != exact.hit) ++convexDisagrees;
    // Without an exact hit there is no distance or normal to compare.
    if (!exact.hit) continue;
    ++hits;
    EXPECT_NEAR(onMesh.distance, exact.distance, 1e-3f) << "ray " << cast;
    // A dot product above 0.999 allows the two normals to differ by less than 3 degrees.
    EXPECT_GT(glm::dot(glm::normalize(onMesh.normal), exact.normal), 0.999f) << "ray " << cast;
    if (convexHit && std::fabs(onPrimitives.distance - exact.distance) > 0.01f) ++convexMoved;
  }
  // Guards the two limits below: with few hits they would pass without proving much. At least 667
  // of the 2000 rays must hit.
  EXPECT_GT(hits, kRays / 3) << "many rays meet the geometry";
  // Allows 10 of the 2000 rays to differ. The next limit scales with the hits instead: 800 hits
  // would allow 100 moved ones.
  EXPECT_LE(convexDisagrees, kRays / 200) << "the convex form misses or adds hits only at grazing edges";
  EXPECT_LE(convexMoved, hits / 8) << "the convex form moves a hit by more than 1 cm only on hulls and edges";
}

// Where a player starts: the capsule fits there, stands on the ground, and the first steps along
// the facing are not into a wall or cover.
TEST_P(ShippedMap, PlayerPointsStandClearAndFaceOpenGround) {
  namespace Physics = Engine::Physics;
  MapLoadResult loaded = LoadMap(KORVEX_CONTENT_DIR, GetParam());
  ASSERT_TRUE(loaded.map) << loaded.error;
  Physics::PhysicsWorld world;
  AddColliders(*loaded.map, world);
  // Mission points and common points go into one list, each with its name in the file, so a
  // failure says which point to move.
  std::vector<std::pair<std::string, SpawnPointData>> points;
  for (const auto& [mission, point] : loaded.map->missionPlayerPoints) {
    points.emplace_back("missionPlayerPoints." + std::to_string(mission), point);
  }
  for (std::size_t i = 0; i < loaded.map->commonPoints.size(); ++i) {
    points.emplace_back("commonPoints[" + std::to_string(i) + "]", loaded.map->commonPoints[i]);
  }
  for (const auto& [name, point] : points) {
    SCOPED_TRACE(name);
    // Starts 2 cm above the point, so that touching the ground does not count as an overlap. An
    // overlap found here means a wall, cover or a low ceiling.
    Physics::CharacterCapsule capsule(world, {}, point.position + Vector3(0, 0.02f, 0));
    EXPECT_FALSE(capsule.Overlaps(capsule.Position()));
    Physics::CharacterMotor motor(capsule);
    // Half a second without input lets the capsule settle. It must then stand within 5 cm of the
    // point's height, which catches points that float or sit over a drop.
    for (int i = 0; i < 25; ++i) motor.Update({}, Physics::PhysicsWorld::kFixedStep);
    EXPECT_TRUE(capsule.IsGrounded());
    EXPECT_NEAR(capsule.Position().y, point.position.y, 0.05f);
    Physics::MotorInput walk;
    walk.forward = 1.0f;
    // The file gives degrees and the motor takes radians. Yaw 0 faces +z and 90 degrees faces +x,
    // which is what the forward vector below computes.
    walk.yaw = glm::radians(point.rotationY);
    const Vector3 start = capsule.Position();
    for (int i = 0; i < 25; ++i) motor.Update(walk, Physics::PhysicsWorld::kFixedStep);  // 0.5 s, 2 m
    const Vector3 forward(std::sin(walk.yaw), 0.0f, std::cos(walk.yaw));
    // Measures progress along the facing alone, so sliding sideways along a wall does not count.
    // Of the 2 m an open path gives, 1.8 must be covered.
    EXPECT_GT(glm::dot(capsule.Position() - start, forward), 1.8f) << "blocked straight ahead";
  }
}

// Runs the ShippedMap tests once for each listed map, so a map added to ShippedMapNames is covered
// without a change here. The name becomes part of the test's name, so it must be unique and hold
// only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(AllMaps, ShippedMap, ::testing::ValuesIn(ShippedMapNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Source::Scripts::Maps
