/*
 * Fills the free-for-all with bots placed on common spawn points and passes each bot kill on to
 * the game manager as one point.
 */
#include "modes/SingleModeBotsManager.h"

#include "match/zn_GameManager.h"
#include "modes/SpawnPointsManager.h"
#include "platform/core/FDebug.h"
#include "platform/core/OfflineRoom.h"

namespace Source::Scripts::AI {

void SingleModeBotsManager::AddFirstWave(std::vector<BotInitData>& out) {
  // The player keeps one place unless BotsOnly() holds: a capacity of 10 gives 9 bots, or 10
  // without the player.
  const int bots = Engine::OfflineRoom::MaxPlayers() - (BotsOnly() ? 0 : 1);
  for (int i = 0; i < bots; ++i) {
    const Maps::SpawnPointData* point = spawnPoints_ ? spawnPoints_->RandomSpawnPoint() : nullptr;
    // RandomSpawnPoint() gives null only for an empty list, so this happens on the first pass and
    // out stays as it came.
    if (!point) {
      FDebug::LogError("[SingleModeBotsManager::LoadInitData] the map has no common spawn point; no bots");
      return;
    }
    out.push_back(StartData(Team::None, false, *point));
  }
}

void SingleModeBotsManager::OnBotKill(int) {
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->SetPoint(1, GameMode::FFA, Team::All);
}

const Maps::SpawnPointData* SingleModeBotsManager::RespawnPoint(const BotInitData&) {
  return spawnPoints_ ? spawnPoints_->RandomSpawnPoint() : nullptr;
}

}  // namespace Source::Scripts::AI
