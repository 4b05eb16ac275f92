#pragma once
// The missions the player has completed, per map. Each map's list is stored under "MN" followed by
// the map index, as text: every completed mission number followed by ";". Read on first use for
// maps 0..mapCount-1 and held afterwards; a completion is written (and flushed) at once.
#include <vector>

namespace Source::Scripts::Missions {

class MissionManager {
 public:
  static constexpr int mapCount = 4;

  // The completed mission numbers of `mapIndex` in the order they were completed; empty for an
  // index outside 0..mapCount-1.
  static const std::vector<int>& GetCompleteMissions(int mapIndex);
  static bool IsCompleted(int mapIndex, int missionNumber);
  // Adds the mission to the map's list and stores it; a mission already in the list, or a map
  // index outside 0..mapCount-1, stores nothing.
  static void CompleteMission(int mapIndex, int missionNumber);
};

}  // namespace Source::Scripts::Missions
