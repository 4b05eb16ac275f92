// A map holds the mission table only with a player point and a spawn container with a start point
// for every mission, thresholds a wave can reach, and nothing for missions the table lacks.
#include <gtest/gtest.h>

#include <functional>

#include "modes/MissionContent.h"

namespace {

using namespace Source::Scripts::Maps;
using Source::Scripts::Modes::CheckMissionContent;

MissionSpawnPointData Point(bool threshold = false, int value = 0) {
  MissionSpawnPointData p;
  p.isThreshold = threshold;
  p.threshold = value;
  return p;
}

// Two missions, each with a player point, two start points and a threshold point of 2.
MapData Sound() {
  MapData map;
  for (int mission : {0, 1}) {
    map.missionPlayerPoints[mission] = {};
    map.missionContainers[mission].spawnPoints = {Point(), Point(), Point(true, 2)};
  }
  return map;
}

TEST(MissionContent, EachFaultIsNamed) {
  struct Case {
    const char* what;
    std::function<void(MapData&)> spoil;
    const char* problem;  // empty: sound
  };
  const Case cases[] = {
      {"sound", [](MapData&) {}, ""},
      {"no player point", [](MapData& m) { m.missionPlayerPoints.erase(1); }, "mission 1 has no player point"},
      {"no container", [](MapData& m) { m.missionContainers.erase(0); }, "mission 0 has no spawn container"},
      {"only thresholds", [](MapData& m) { m.missionContainers[1].spawnPoints = {Point(true, 1)}; },
       "mission 1: the spawn container has no start point"},
      {"a threshold above the container", [](MapData& m) { m.missionContainers[0].spawnPoints[2].threshold = 4; },
       "mission 0: threshold point 2 has threshold 4, outside 1..3"},
      {"a threshold that never fires", [](MapData& m) { m.missionContainers[0].spawnPoints[2].threshold = 0; },
       "mission 0: threshold point 2 has threshold 0, outside 1..3"},
      {"a container beyond the table", [](MapData& m) { m.missionContainers[5].spawnPoints = {Point()}; },
       "spawn container for mission 5, which the mission table (2 missions) does not have"},
      {"a player point beyond the table", [](MapData& m) { m.missionPlayerPoints[2] = {}; },
       "player point for mission 2, which the mission table (2 missions) does not have"},
  };
  for (const Case& c : cases) {
    MapData map = Sound();
    c.spoil(map);
    const auto problems = CheckMissionContent(map, 2);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
    } else {
      ASSERT_EQ(problems.size(), 1u) << c.what;
      EXPECT_EQ(problems.front(), c.problem) << c.what;
    }
  }
}

}  // namespace
