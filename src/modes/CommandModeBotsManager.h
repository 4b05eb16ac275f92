#pragma once
// The team fight's population: allies of the player in Team1 (none below a capacity of 4, else
// max(capacity / 2, 2) - 1: four with ten) and enemies in Team2 (capacity / 2: five), each
// spawning and respawning at its team's next spawn point. A bot's kill is a point for its team.
#include "modes/RespawningBotsManager.h"

namespace Source::Scripts::AI {

class CommandModeBotsManager : public RespawningBotsManager {
 public:
  // The first wave's allies and enemies for a room of `capacity`.
  static int AllyCount(int capacity);
  static int EnemyCount(int capacity) { return capacity / 2; }

 protected:
  GameMode PopulationMode() const override { return GameMode::TDM; }
  void AddFirstWave(std::vector<BotInitData>& out) override;
  void OnBotKill(int killerId) override;
  const Maps::SpawnPointData* RespawnPoint(const BotInitData& data) override;

 private:
  void AddTeam(Team team, int count, std::vector<BotInitData>& out);
};

}  // namespace Source::Scripts::AI
