/*
 * Builds both teams' start data, credits a bot's kill to its team and picks respawn points by
 * team. The first wave and the respawns draw on the same spawn point manager; without it the first
 * wave stays empty.
 */
#include "modes/CommandModeBotsManager.h"

#include <algorithm>

#include "bots/RoomMembersController.h"
#include "match/zn_GameManager.h"
#include "modes/SpawnPointsManager.h"
#include "platform/core/FDebug.h"
#include "platform/core/OfflineRoom.h"

namespace Source::Scripts::AI {

// One place in Team1's half is left to the player: 10 gives 5 - 1 = 4, 4 gives 2 - 1 = 1, and 3
// gives none.
int CommandModeBotsManager::AllyCount(int capacity) { return capacity < 4 ? 0 : std::max(capacity / 2, 2) - 1; }

void CommandModeBotsManager::AddFirstWave(std::vector<BotInitData>& out) {
  const int capacity = Engine::OfflineRoom::MaxPlayers();
  // With bots only, Team1 takes every place Team2 leaves, so a capacity of 5 gives 3 against 2.
  AddTeam(Team::Team1, BotsOnly() ? capacity - EnemyCount(capacity) : AllyCount(capacity), out);
  AddTeam(Team::Team2, EnemyCount(capacity), out);
}

void CommandModeBotsManager::AddTeam(Team team, int count, std::vector<BotInitData>& out) {
  for (int i = 0; i < count; ++i) {
    const Maps::SpawnPointData* point = spawnPoints_ ? spawnPoints_->GetTeamSpawnPoint(team) : nullptr;
    if (!point) {
      FDebug::LogError("[CommandModeBotsManager::LoadInitData] the map has no spawn point for {0}", Engine::EnumName(team));
      // Bots already added stay in the wave; the team is only shorter.
      return;
    }
    out.push_back(StartData(team, team == Team::Team1, *point));
  }
}

void CommandModeBotsManager::OnBotKill(int killerId) {
  const RoomMemberPtr* killer = Members().Find(killerId);
  // A killer missing from the member registry scores for neither team.
  if (!killer) return;
  if (zn_GameManager* manager = zn_GameManager::Instance()) {
    manager->SetPoint(1, GameMode::TDM, static_cast<Team>((*killer)->Team));
  }
}

const Maps::SpawnPointData* CommandModeBotsManager::RespawnPoint(const BotInitData& data) {
  return spawnPoints_ ? spawnPoints_->GetTeamSpawnPoint(static_cast<Team>(data.RoomMember->Team)) : nullptr;
}

}  // namespace Source::Scripts::AI
