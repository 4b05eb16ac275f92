// Nav mesh building, sampling, paths, the cache of built meshes, and agents walking paths.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/navigation/NavAgents.h"
#include "platform/navigation/NavMesh.h"
#include "support/TempDir.h"

namespace Engine::Navigation {
namespace {

// Adds an axis-aligned box with outward-facing triangles.
void AddBox(NavGeometry& g, Vector3 min, Vector3 max) {
  const auto base = static_cast<std::uint32_t>(g.vertices.size());
  for (int i = 0; i < 8; ++i) {
    g.vertices.push_back({(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
  }
  // Each face counter-clockwise seen from outside.
  const std::uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) {
    g.indices.insert(g.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
}

// A 20 x 20 floor split by a wall along x = 0 with a gap at z in [6, 8], and a separate 4 x 4
// island 10 m away that nothing reaches.
NavGeometry Arena() {
  NavGeometry g;
  AddBox(g, {-10, -1, -10}, {10, 0, 10});
  AddBox(g, {-0.5f, 0, -10}, {0.5f, 3, 6});
  AddBox(g, {-0.5f, 0, 8}, {0.5f, 3, 10});
  AddBox(g, {20, -1, -2}, {24, 0, 2});
  return g;
}

std::unique_ptr<NavMesh> BuildArena() {
  std::string error;
  auto mesh = NavMesh::Build(Arena(), NavBuildSettings{}, &error);
  EXPECT_TRUE(mesh) << error;
  return mesh;
}

TEST(NavMesh, BuildsWalkableSurfaceAndRejectsBadInput) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  EXPECT_GT(mesh->PolygonCount(), 0);
  std::string error;
  EXPECT_FALSE(NavMesh::Build(NavGeometry{}, {}, &error));
  EXPECT_FALSE(error.empty());
  NavGeometry broken = Arena();
  broken.indices.back() = 9999;
  EXPECT_FALSE(NavMesh::Build(broken, {}, &error));
  EXPECT_EQ(error, "triangle index out of range");
  // Upside-down triangles are ceilings: nothing to walk on.
  NavGeometry flipped;
  AddBox(flipped, {-5, -1, -5}, {5, 0, 5});
  for (std::size_t i = 0; i < flipped.indices.size(); i += 3) std::swap(flipped.indices[i + 1], flipped.indices[i + 2]);
  EXPECT_FALSE(NavMesh::Build(flipped, {}, &error));
}

TEST(NavMesh, SamplePositionFindsNearestPointWithinRadius) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  struct Case {
    const char* name;
    Vector3 point;
    float radius;
    bool found;
    Vector3 expected;
  };
  const Case cases[] = {
      {"on the floor", {-5, 0, 0}, 0.5f, true, {-5, 0, 0}},
      {"above the floor", {-5, 1.5f, 0}, 2.0f, true, {-5, 0, 0}},
      {"too high for the radius", {-5, 3.0f, 0}, 2.0f, false, {}},
      // The wall face is at x = -0.5, the mesh stops an agent radius (0.4) before it.
      {"inside the wall", {0, 0, 0}, 2.0f, true, {-0.9f, 0, 0}},
      {"inside the wall, radius too small", {0, 0, 0}, 0.5f, false, {}},
      {"off the floor edge", {-12, 0, 0}, 3.0f, true, {-9.5f, 0, 0}},  // eroded by the radius
      {"far away", {50, 0, 50}, 5.0f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    ASSERT_EQ(mesh->SamplePosition(c.point, c.radius, &hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(std::fabs(hit.position.x), std::fabs(c.expected.x), 0.2f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.2f);
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
  }
}

TEST(NavMesh, PathsGoThroughTheGapAndReportStatus) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, path), PathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);  // must turn at the gap
  bool throughGap = false;
  for (const Vector3& c : path.corners) throughGap |= c.z > 5.5f && c.z < 8.5f;
  EXPECT_TRUE(throughGap);
  EXPECT_GT(path.Length(), 10.0f + 2.0f);
  EXPECT_NEAR(path.corners.front().x, -5.0f, 0.1f);
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.1f);

  EXPECT_EQ(mesh->CalculatePath({-5, 0, 0}, {22, 0, 0}, path), PathStatus::PathPartial);
  EXPECT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().x, 10.0f);  // ends on the reachable floor
  EXPECT_EQ(mesh->CalculatePath({-5, 0, 0}, {60, 0, 0}, path), PathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(mesh->CalculatePath({-5, 30, 0}, {5, 0, 0}, path), PathStatus::PathInvalid);
}

// A floor far wider than one tile of the build: the tiles must join, so a path across the seams
// stays straight and complete.
TEST(NavMesh, TilesOfAWideFloorJoinIntoOneMesh) {
  NavGeometry wide;
  AddBox(wide, {-40, -1, -3}, {40, 0, 3});
  std::string error;
  auto mesh = NavMesh::Build(wide, {}, &error);
  ASSERT_TRUE(mesh) << error;
  NavPath path;
  ASSERT_EQ(mesh->CalculatePath({-35, 0, 0}, {35, 0, 0}, path), PathStatus::PathComplete);
  EXPECT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(path.Length(), 70.0f, 0.2f);
  Vector3 min, max;
  mesh->Bounds(min, max);
  EXPECT_LT(min.x, -39.0f);
  EXPECT_GT(max.x, 39.0f);
}

TEST(NavMesh, DamagedDataIsRejectedWhereverItIsCut) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  const std::vector<std::uint8_t>& data = mesh->Data();
  ASSERT_TRUE(NavMesh::FromData(data));
  for (std::size_t length = 0; length < data.size(); length += 1 + length / 8) {
    std::string error;
    EXPECT_FALSE(NavMesh::FromData({data.begin(), data.begin() + static_cast<std::ptrdiff_t>(length)}, &error))
        << "cut at " << length;
    EXPECT_FALSE(error.empty());
  }
  std::vector<std::uint8_t> longer = data;
  longer.push_back(0);
  EXPECT_FALSE(NavMesh::FromData(longer));
}

TEST(NavMesh, CacheIsReusedAndBadCacheIsRebuilt) {
  ::Testing::TempDir dir;
  const NavGeometry geometry = Arena();
  bool cached = true;
  auto first = NavMesh::BuildCached(geometry, {}, dir.Path(), "Arena", &cached);
  ASSERT_TRUE(first);
  EXPECT_FALSE(cached);
  auto second = NavMesh::BuildCached(geometry, {}, dir.Path(), "Arena", &cached);
  ASSERT_TRUE(second);
  EXPECT_TRUE(cached);
  EXPECT_EQ(second->Data(), first->Data());
  NavPath path;
  EXPECT_EQ(second->CalculatePath({-5, 0, 0}, {5, 0, 0}, path), PathStatus::PathComplete);

  // Other settings hash to another file.
  NavBuildSettings thin;
  thin.agentRadius = 0.2f;
  EXPECT_NE(NavMesh::Hash(geometry, thin), NavMesh::Hash(geometry, {}));
  // A damaged file is not trusted: the mesh is rebuilt and the file replaced.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "garbage";
  }
  auto third = NavMesh::BuildCached(geometry, {}, dir.Path(), "Arena", &cached);
  ASSERT_TRUE(third);
  EXPECT_FALSE(cached);
  EXPECT_EQ(third->Data(), first->Data());
  EXPECT_FALSE(NavMesh::FromData({1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------

TEST(NavAgents, AgentReachesDestinationThroughTheGap) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  NavAgents agents(*mesh);
  AgentParams params;
  params.speed = 3.5f;
  params.stoppingDistance = 0.5f;
  const AgentId agent = agents.Add({-5, 0, 0}, params);
  ASSERT_TRUE(agent);
  EXPECT_FALSE(agents.HasPath(agent));
  EXPECT_EQ(agents.RemainingDistance(agent), 0.0f);
  ASSERT_TRUE(agents.SetDestination(agent, {5, 0, 0}));
  EXPECT_TRUE(agents.HasPath(agent));
  EXPECT_EQ(agents.Status(agent), PathStatus::PathComplete);
  const float initial = agents.RemainingDistance(agent);
  NavPath path;
  mesh->CalculatePath({-5, 0, 0}, {5, 0, 0}, path);
  EXPECT_NEAR(initial, path.Length(), 0.2f);

  float previous = initial;
  int steps = 0;
  for (; steps < 500 && agents.HasPath(agent); ++steps) {
    agents.Update(0.02f);
    const float remaining = agents.RemainingDistance(agent);
    EXPECT_LE(remaining, previous + 0.05f);
    previous = remaining;
    EXPECT_LT(std::fabs(agents.Position(agent).x), 10.0f);
  }
  // Path length over speed, plus a little for accelerating and braking: well under 10 s.
  EXPECT_LT(steps, static_cast<int>((initial / params.speed + 2.0f) / 0.02f));
  EXPECT_FALSE(agents.HasPath(agent));
  EXPECT_LE(glm::length(agents.Position(agent) - Vector3(5, 0, 0)), 0.6f);
  EXPECT_LE(agents.RemainingDistance(agent), params.stoppingDistance + 0.05f);
  EXPECT_EQ(agents.Velocity(agent), Vector3(0.0f));
  // Facing follows the last leg of the walk (towards -Z back down from the gap, or +X).
  EXPECT_GT(agents.Yaw(agent), 90.0f);
}

// The agent keeps the corners it steers at between frames; what it reports and where it heads
// must still be those of the path from where it stands.
TEST(NavAgents, RemainingDistanceIsThatOfThePathFromWhereTheAgentStands) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  NavAgents agents(*mesh);
  const AgentId agent = agents.Add({-5, 0, 0});
  ASSERT_TRUE(agents.SetDestination(agent, {5, 0, 0}));
  NavPath fresh;
  int compared = 0;
  for (int step = 0; step < 500 && agents.HasPath(agent); ++step) {
    agents.Update(0.02f);
    if (step % 10 != 0 || !agents.HasPath(agent)) continue;
    mesh->CalculatePath(agents.Position(agent), agents.Destination(agent), fresh);
    ASSERT_EQ(fresh.status, PathStatus::PathComplete);
    EXPECT_NEAR(agents.RemainingDistance(agent), fresh.Length(), 0.2f) << "at step " << step;
    ++compared;
  }
  EXPECT_GT(compared, 10);  // the walk through the gap takes a few seconds
}

TEST(NavAgents, ANewPathOrAWarpDropsTheCornersTheAgentWasHeadingFor) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  struct Case {
    const char* what;
    bool warp;
    Vector3 warpTo;
    Vector3 goal;
  };
  const Case cases[] = {
      {"a new destination behind the agent", false, {}, {-5, 0, -8}},
      {"a warp to the far side, then a destination there", true, {5, 0, -5}, {5, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavAgents agents(*mesh);
    const AgentId agent = agents.Add({-5, 0, -5});
    ASSERT_TRUE(agents.SetDestination(agent, {-5, 0, 5}));
    for (int i = 0; i < 25; ++i) agents.Update(0.02f);
    if (c.warp) {
      ASSERT_TRUE(agents.Warp(agent, c.warpTo));
    }
    ASSERT_TRUE(agents.SetDestination(agent, c.goal));
    const float before = glm::length(agents.Position(agent) - c.goal);
    // Braking out of the old heading takes half a second of the two.
    for (int i = 0; i < 100; ++i) agents.Update(0.02f);
    EXPECT_LT(glm::length(agents.Position(agent) - c.goal), before - 1.5f);
    EXPECT_NEAR(agents.RemainingDistance(agent), glm::length(agents.Position(agent) - c.goal), 0.2f);
  }
}

TEST(NavAgents, StopHoldsAndUnreachableDestinationsFail) {
  auto mesh = BuildArena();
  ASSERT_TRUE(mesh);
  NavAgents agents(*mesh);
  const AgentId agent = agents.Add({-5, 0, -5});
  ASSERT_TRUE(agent);
  EXPECT_FALSE(agents.Add({60, 0, 60}));  // off the mesh
  EXPECT_FALSE(agents.SetDestination(agent, {60, 0, 60}));
  EXPECT_FALSE(agents.HasPath(agent));
  ASSERT_TRUE(agents.SetDestination(agent, {22, 0, 0}));
  EXPECT_EQ(agents.Status(agent), PathStatus::PathPartial);
  ASSERT_TRUE(agents.SetDestination(agent, {-5, 0, 5}));
  agents.Update(0.5f);
  agents.SetStopped(agent, true);
  const Vector3 held = agents.Position(agent);
  for (int i = 0; i < 50; ++i) agents.Update(0.02f);
  EXPECT_EQ(agents.Position(agent), held);
  EXPECT_TRUE(agents.HasPath(agent));
  agents.SetStopped(agent, false);
  for (int i = 0; i < 50; ++i) agents.Update(0.02f);
  EXPECT_GT(agents.Position(agent).z, held.z + 1.0f);
  // A removed agent's id stays dead even when its slot is reused.
  agents.Remove(agent);
  const AgentId other = agents.Add({-5, 0, -5});
  EXPECT_FALSE(agents.IsValid(agent));
  EXPECT_TRUE(agents.IsValid(other));
  EXPECT_FALSE(agents.SetDestination(agent, {-5, 0, 5}));
  EXPECT_EQ(agents.Count(), 1u);
  agents.Remove(other);
  for (int i = 0; i < 5000; ++i) {
    const AgentId churned = agents.Add({-5, 0, -5});
    ASSERT_FALSE(agents.IsValid(agent)) << "after " << i << " reuses";
    agents.Remove(churned);
  }
}

}  // namespace
}  // namespace Engine::Navigation
