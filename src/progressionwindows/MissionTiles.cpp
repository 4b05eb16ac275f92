/*
 * Derives each mission tile's state from the map's completed mission numbers and the chosen mode,
 * then turns that state into a launch request.
 */
#include "progressionwindows/MissionTiles.h"

#include <algorithm>

namespace Source::Scripts::UI::Windows {

bool IsMissionCompleted(int missionIndex, std::span<const int> completed) {
  return std::find(completed.begin(), completed.end(), missionIndex) != completed.end();
}

// Mission 0 has no predecessor and is open from the start; mission 3 needs only 2 in the list, not
// 0 and 1.
bool IsMissionAvailable(int missionIndex, std::span<const int> completed) {
  return missionIndex == 0 || IsMissionCompleted(missionIndex - 1, completed);
}

MissionItemState MissionState(int missionIndex, std::span<const int> completed, bool valiant) {
  if (!IsMissionAvailable(missionIndex, completed)) return MissionItemState::Lock;
  const bool done = IsMissionCompleted(missionIndex, completed);
  // With only mission 0 completed, valiant mode offers 0 and locks 1, while normal mode offers 1
  // and gives 0 ValiantModeLock.
  if (valiant) return done ? MissionItemState::ValiantModeAvailable : MissionItemState::Lock;
  return done ? MissionItemState::ValiantModeLock : MissionItemState::Available;
}

std::optional<MissionLaunch> LaunchFor(MissionItemState state, int mapIndex, int missionIndex) {
  if (state == MissionItemState::Available) return MissionLaunch{mapIndex, missionIndex, false};
  if (state == MissionItemState::ValiantModeAvailable) return MissionLaunch{mapIndex, missionIndex, true};
  // Lock, ValiantModeLock and None all end here, so a completed mission cannot be started in
  // normal mode.
  return std::nullopt;
}

}  // namespace Source::Scripts::UI::Windows
