#pragma once
// The free-for-all's population: the room's capacity less the player (nine bots), each on its own
// side, spawning and respawning at random common points. A bot's kill is a point of the
// free-for-all.
#include "modes/RespawningBotsManager.h"

namespace Source::Scripts::AI {

class SingleModeBotsManager : public RespawningBotsManager {
 protected:
  GameMode PopulationMode() const override { return GameMode::FFA; }
  void AddFirstWave(std::vector<BotInitData>& out) override;
  void OnBotKill(int killerId) override;
  const Maps::SpawnPointData* RespawnPoint(const BotInitData&) override;
};

}  // namespace Source::Scripts::AI
