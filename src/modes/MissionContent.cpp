/*
 * Checks map data against the mission table and describes what is wrong in text. MissionProblem
 * stops at the first fault of one mission; CheckMissionContent gathers that fault for each
 * mission, then looks the other way for map entries the table does not know. Neither changes the
 * map, and an empty result means no problem was found.
 */
#include "modes/MissionContent.h"

#include "platform/core/Format.h"

namespace Source::Scripts::Modes {

std::string MissionProblem(const Source::Scripts::Maps::MapData& map, int mission) {
  if (!map.missionPlayerPoints.count(mission)) return Engine::Format("mission {0} has no player point", mission);
  const auto it = map.missionContainers.find(mission);
  if (it == map.missionContainers.end()) return Engine::Format("mission {0} has no spawn container", mission);
  const auto& points = it->second.spawnPoints;
  int starts = 0;
  // Counts start points only; with none, no bot would spawn and the living count would never move.
  for (const auto& point : points) starts += point.isThreshold ? 0 : 1;
  if (starts == 0) return Engine::Format("mission {0}: the spawn container has no start point", mission);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The living count never exceeds the container's size, and a threshold of 0 or less never
    // fires: either leaves the mission waiting for a bot that cannot come.
    const auto& point = points[i];
    // A threshold fires when the count is below it, so 1 waits for the last bot to die. With 5
    // points, 5 passes and fires at 4 living, while 6 is refused.
    if (point.isThreshold && (point.threshold < 1 || point.threshold > static_cast<int>(points.size()))) {
      return Engine::Format("mission {0}: threshold point {1} has threshold {2}, outside 1..{3}", mission, i,
                            point.threshold, points.size());
    }
  }
  return {};
}

std::vector<std::string> CheckMissionContent(const Source::Scripts::Maps::MapData& map, int missionCount) {
  std::vector<std::string> problems;
  // At most one entry per mission, so fixing one fault may bring up the next on another run.
  for (int mission = 0; mission < missionCount; ++mission) {
    if (std::string problem = MissionProblem(map, mission); !problem.empty()) problems.push_back(std::move(problem));
  }
  for (const auto& [mission, container] : map.missionContainers) {
    // Mission numbers start at 0: with 3 missions, a container under 3 is already surplus.
    if (mission < 0 || mission >= missionCount) {
      problems.push_back(Engine::Format("spawn container for mission {0}, which the mission table ({1} missions) does not have",
                                        mission, missionCount));
    }
  }
  // Player points are kept in a separate map, so a surplus one can exist without a container.
  for (const auto& [mission, point] : map.missionPlayerPoints) {
    if (mission < 0 || mission >= missionCount) {
      problems.push_back(Engine::Format("player point for mission {0}, which the mission table ({1} missions) does not have",
                                        mission, missionCount));
    }
  }
  return problems;
}

}  // namespace Source::Scripts::Modes
