/*
 * Holds copies of a map's spawn points and hands out pointers and spans into them. Until Init has
 * run, the lists are empty and lookups find nothing. A further Init replaces the lists, so nothing
 * handed out earlier may be kept across it.
 */
#include "modes/SpawnPointsManager.h"

#include "platform/core/Random.h"

namespace Source::Scripts::Modes {
namespace {

const SpawnPointData* RandomOf(std::span<const SpawnPointData> points) {
  if (points.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: for 3 points the index must be 0, 1 or 2.
  return &points[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(points.size())))];
}

}  // namespace

void SpawnPointsManager::Init(const Source::Scripts::Maps::MapData& map) {
  teamOnePoints = map.teamOnePoints;
  teamTwoPoints = map.teamTwoPoints;
  commonPoints = map.commonPoints;
  missionPlayerPoints = map.missionPlayerPoints;
  teamOnePointIndex = 0;
  teamTwoPointIndex = 0;
}

const SpawnPointData* SpawnPointsManager::RandomSpawnPoint() const { return RandomOf(commonPoints); }

const SpawnPointData* SpawnPointsManager::GetTeamSpawnPoint(Team team) {
  if (team != Team::Team1 && team != Team::Team2) return nullptr;
  const auto& points = team == Team::Team1 ? teamOnePoints : teamTwoPoints;
  int& index = team == Team::Team1 ? teamOnePointIndex : teamTwoPointIndex;
  if (points.empty()) return nullptr;
  // Stepping comes before reading: with 3 points and the index at 0, successive calls return
  // points 1, 2, 0.
  index = (index + 1) % static_cast<int>(points.size());
  return &points[static_cast<std::size_t>(index)];
}

std::span<const SpawnPointData> SpawnPointsManager::PlayerSpawnPoints(GameMode gameMode, Team team, int missionNumber) const {
  if (gameMode == GameMode::MS) {
    const auto it = missionPlayerPoints.find(missionNumber);
    if (it == missionPlayerPoints.end()) return {};
    // A span of one over the map's own entry, with no copy made.
    return {&it->second, 1};
  }
  if (gameMode == GameMode::FFA) return commonPoints;
  return team == Team::Team1 ? teamOnePoints : teamTwoPoints;
}

const SpawnPointData* SpawnPointsManager::GetPlayerSpawnPoint(GameMode gameMode, Team team, int missionNumber) const {
  return RandomOf(PlayerSpawnPoints(gameMode, team, missionNumber));
}

}  // namespace Source::Scripts::Modes
