#pragma once
// The populations of the free-for-all and the team fight: every bot fights with the Patrol
// behaviour at a tier drawn from the player's progress (the best weapon tier reached), and each
// dead bot comes back PlayerRespawnTime seconds after its death, oldest first, as a new object
// with the same member, name, tier and behaviour.
#include "modes/BotsManagerBase.h"

namespace Source::Scripts::Modes {
class SpawnPointsManager;
}

namespace Source::Scripts::AI {

class RespawningBotsManager : public BotsManagerBase {
 public:
  static constexpr float kSpawnDelay = 5.0f;

  void Setup(Modes::SpawnPointsManager& spawnPoints, BotFactory factory, float spawnDelay = kSpawnDelay);

 protected:
  // The mode this population plays.
  virtual GameMode PopulationMode() const = 0;
  // Start data of a new bot of `team` at `point`, with a random tier candidate.
  BotInitData StartData(Team team, bool isPlayerAlly, const Maps::SpawnPointData& point);
  void AfterBotDeath(BotController& dead) override { EnqueueRespawn(dead); }
  void LoadInitData(std::vector<BotInitData>& out) final;
  // Appends the first wave's bots.
  virtual void AddFirstWave(std::vector<BotInitData>& out) = 0;

  Engine::Ref<Modes::SpawnPointsManager> spawnPoints_;

 private:
  std::vector<BotTier> tierCandidates_;
  std::shared_ptr<const BotBehaviourSet> behaviourSet_;
};

}  // namespace Source::Scripts::AI
