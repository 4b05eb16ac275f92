#pragma once
// The spawn points of the battle's map (one component per battle scene): the two teams' points,
// the common points of the free-for-all and the player's point of each mission. Team points are
// handed out in turn, common points at random.
#include <map>
#include <span>
#include <vector>

#include "catalogue/GameMode.h"
#include "maps/MapData.h"
#include "match/MatchTypes.h"
#include "platform/core/Component.h"

namespace Source::Scripts::Modes {

using Source::Scripts::Maps::SpawnPointData;

class SpawnPointsManager : public Engine::Component {
 public:
  // Copies the map's points; the indexes start again at 0.
  void Init(const Source::Scripts::Maps::MapData& map);

  // A uniformly random common point; null when the map has none.
  const SpawnPointData* RandomSpawnPoint() const;
  // Team1 or Team2: advances that team's index by one (modulo its count) and returns the point
  // there, so the first call gives the second point. Other sides, or a team without points: null.
  const SpawnPointData* GetTeamSpawnPoint(Team team);
  // Mission: the mission's player point; free-for-all: a random common point; otherwise a random
  // point of the team's own (Team1's for Team1, Team2's for anyone else). Null when there is none.
  const SpawnPointData* GetPlayerSpawnPoint(GameMode gameMode, Team team, int missionNumber) const;
  // The points GetPlayerSpawnPoint chooses from, in the map's order.
  std::span<const SpawnPointData> PlayerSpawnPoints(GameMode gameMode, Team team, int missionNumber) const;

  std::vector<SpawnPointData> teamOnePoints;
  std::vector<SpawnPointData> teamTwoPoints;
  std::vector<SpawnPointData> commonPoints;
  std::map<int, SpawnPointData> missionPlayerPoints;  // by mission number
  int teamOnePointIndex = 0;
  int teamTwoPointIndex = 0;
};

}  // namespace Source::Scripts::Modes
