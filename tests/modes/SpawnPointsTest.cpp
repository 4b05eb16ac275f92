// The map's spawn points as the match hands them out, and the mission's threshold points.
#include <gtest/gtest.h>

#include <vector>

#include "modes/MissionSpawnPointsManager.h"
#include "modes/SpawnPointsManager.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace Source::Scripts::Modes;
using Source::Scripts::Maps::MapData;
using Source::Scripts::Maps::MissionSpawnPointData;

// Only x varies, so a test can tell from position.x alone which point it was handed.
SpawnPointData At(float x) { return {{x, 0.0f, 0.0f}, 0.0f}; }

// The lists hold 3, 2 and 4 points with x ranges that don't overlap (1 to 3, -2 to -1, 10 to 13,
// and 100 upwards), so an x also shows which list a point came from.
MapData ThreeOfEach() {
  MapData map;
  map.teamOnePoints = {At(1), At(2), At(3)};
  map.teamTwoPoints = {At(-1), At(-2)};
  map.commonPoints = {At(10), At(11), At(12), At(13)};
  // The keys leave a gap between 0 and 3, so a lookup of 1 has to miss, and 3 has to match as a
  // key rather than as a position.
  map.missionPlayerPoints = {{0, At(100)}, {3, At(103)}};
  return map;
}

class SpawnPointsTest : public Testing::EngineFixture {
 protected:
  // Callers pass a temporary map that is gone before the first point is read, so this works only
  // if Init keeps its own copy of the points.
  SpawnPointsManager& Points(const MapData& map) {
    auto& points = Engine::GameObject::Create("SpawnPoints").AddComponent<SpawnPointsManager>();
    points.Init(map);
    return points;
  }
};

// The turn moves on before a point is read: three points give 2, 3, 1 and then wrap to 2, two
// points give -2, -1, -2.
TEST_F(SpawnPointsTest, TeamPointsGoInTurnStartingWithTheSecond) {
  auto& points = Points(ThreeOfEach());
  std::vector<float> one, two;
  for (int i = 0; i < 4; ++i) one.push_back(points.GetTeamSpawnPoint(Team::Team1)->position.x);
  for (int i = 0; i < 3; ++i) two.push_back(points.GetTeamSpawnPoint(Team::Team2)->position.x);
  EXPECT_EQ(one, (std::vector<float>{2, 3, 1, 2}));
  EXPECT_EQ(two, (std::vector<float>{-2, -1, -2}));
  EXPECT_EQ(points.GetTeamSpawnPoint(Team::None), nullptr);
  EXPECT_EQ(points.GetTeamSpawnPoint(Team::All), nullptr);
}

TEST_F(SpawnPointsTest, ThePlayersPointFollowsTheMode) {
  auto& points = Points(ThreeOfEach());
  // The null check comes first, so a missing point fails the expectation instead of being
  // dereferenced.
  auto within = [](const SpawnPointData* p, float low, float high) { return p && p->position.x >= low && p->position.x <= high; };
  // The pick may differ from call to call, so only the range is checked, over twenty rounds.
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(within(points.GetPlayerSpawnPoint(GameMode::FFA, Team::None, -1), 10, 13));
    EXPECT_TRUE(within(points.GetPlayerSpawnPoint(GameMode::TDM, Team::Team1, -1), 1, 3));
    EXPECT_TRUE(within(points.GetPlayerSpawnPoint(GameMode::TDM, Team::Team2, -1), -2, -1));
    EXPECT_TRUE(within(points.RandomSpawnPoint(), 10, 13));
  }
  // In MS the last argument is matched against the keys of missionPlayerPoints. Key 3 gives x =
  // 103, while 1 has no entry and gives null rather than some other point.
  EXPECT_EQ(points.GetPlayerSpawnPoint(GameMode::MS, Team::None, 3)->position.x, 103);
  EXPECT_EQ(points.GetPlayerSpawnPoint(GameMode::MS, Team::None, 1), nullptr);
  // Team points are not used up by the player's spawns.
  EXPECT_EQ(points.GetTeamSpawnPoint(Team::Team1)->position.x, 2);
}

// Empty lists give null in the team modes and in the random pick, so a caller must test the
// pointer before using it.
TEST_F(SpawnPointsTest, AMapWithoutPointsGivesNone) {
  auto& points = Points(MapData{});
  EXPECT_EQ(points.RandomSpawnPoint(), nullptr);
  EXPECT_EQ(points.GetTeamSpawnPoint(Team::Team1), nullptr);
  EXPECT_EQ(points.GetPlayerSpawnPoint(GameMode::TDM, Team::Team2, -1), nullptr);
}

MissionSpawnPointData Start() { return {}; }
MissionSpawnPointData Threshold(int threshold) {
  MissionSpawnPointData p;
  p.isThreshold = true;
  p.threshold = threshold;
  p.point = At(static_cast<float>(threshold));
  return p;
}

TEST_F(SpawnPointsTest, ThresholdPointsFireOnceEachAfterTheFirstWave) {
  MapData map;
  // Only container 2 gets points. That is why Init with 1 returns false below, and the same
  // manager can then still be initialised with 2.
  map.missionContainers[2].spawnPoints = {Start(), Start(), Start(), Threshold(3), Threshold(1)};
  auto& mission = Engine::GameObject::Create("Mission").AddComponent<MissionSpawnPointsManager>();
  mission.Init(map);
  Engine::Event<int, bool> alive;
  EXPECT_FALSE(mission.Init(alive, 1));
  ASSERT_TRUE(mission.Init(alive, 2));
  ASSERT_EQ(mission.CurrentContainer().size(), 5u);
  std::vector<int> fired;
  auto sub = mission.LessIsLeft.Subscribe([&](const MissionSpawnPoint& p) { fired.push_back(p.data.threshold); });

  // The list of fired thresholds is never cleared, so each row holds the running total, and an
  // unchanged row proves that nothing fired. A point fires when the count is strictly below its
  // threshold: 1 does not fire Threshold(1), 0 does.
  struct Step {
    int count;
    bool onStart;
    std::vector<int> fired;  // thresholds fired so far
  };
  const Step steps[] = {
      {1, true, {}},        // the first wave counts up from 1: no threshold fires
      {2, true, {}},
      {3, true, {}},
      {2, false, {3}},      // a death leaves 2 alive: below 3
      {3, false, {3}},      // the wave's bot arrives
      {2, false, {3}},      // below 3 again: that point is done
      {1, false, {3}},
      {0, false, {3, 1}},
      {0, false, {3, 1}},
  };
  for (const Step& step : steps) {
    alive.Raise(step.count, step.onStart);
    EXPECT_EQ(fired, step.fired) << "at count " << step.count;
  }
}

// A point has to be marked as done before LessIsLeft is raised for it. The handler raises the
// count again from inside, and 1 is still below 2, so an unmarked point would fire a second time.
TEST_F(SpawnPointsTest, ASpawnRaisedFromInsideTheWaveDoesNotFireAPointTwice) {
  MapData map;
  map.missionContainers[0].spawnPoints = {Start(), Threshold(2), Threshold(2)};
  auto& mission = Engine::GameObject::Create("Mission").AddComponent<MissionSpawnPointsManager>();
  mission.Init(map);
  Engine::Event<int, bool> alive;
  ASSERT_TRUE(mission.Init(alive, 0));
  int count = 0, fired = 0;
  // As the population does: each point's bot arrives at once and raises the count again.
  auto sub = mission.LessIsLeft.Subscribe([&](const MissionSpawnPoint&) {
    ++fired;
    alive.Raise(++count, false);
  });
  // Starting from 0, the first point brings the count to 1 and the other one to 2, which is no
  // longer below the threshold. The flag is false because a first-wave count fires nothing.
  alive.Raise(count, false);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(count, 2);
}

}  // namespace
