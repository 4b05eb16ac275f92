#pragma once
// The populations of the free-for-all and the team fight: every bot fights with the Patrol
// behaviour at a tier drawn from the player's progress (the best weapon tier reached), and each
// dead bot comes back PlayerRespawnTime seconds after its death, oldest first, with the same
// member, name, tier and behaviour: its own object stands up again as a new bot (the factory's
// respawn), so a respawn builds nothing.
#include <map>

#include "modes/BotsManagerBase.h"

namespace Source::Scripts::Modes {
class SpawnPointsManager;
}

namespace Source::Scripts::AI {

class RespawningBotsManager : public BotsManagerBase {
 public:
  static constexpr float kSpawnDelay = 5.0f;

  void Setup(Modes::SpawnPointsManager& spawnPoints, BotFactory factory, float spawnDelay = kSpawnDelay);
  // Before Setup: a match of bots only (the test arena). The player's place goes to a bot as
  // well, and the tiers are fixed: `tierOne` for Team1 and for everyone in a free-for-all,
  // `tierTwo` for Team2.
  void SetBotsOnly(int tierOne, int tierTwo);

 protected:
  // The mode this population plays.
  virtual GameMode PopulationMode() const = 0;
  // Whether the player's place goes to a bot (SetBotsOnly).
  bool BotsOnly() const { return botsOnly_; }
  // Start data of a new bot of `team` at `point`, with a random tier candidate.
  BotInitData StartData(Team team, bool isPlayerAlly, const Maps::SpawnPointData& point);
  void AfterBotDeath(BotController& dead) override { EnqueueRespawn(dead); }
  void LoadInitData(std::vector<BotInitData>& out) final;
  // Appends the first wave's bots.
  virtual void AddFirstWave(std::vector<BotInitData>& out) = 0;

  Engine::Ref<Modes::SpawnPointsManager> spawnPoints_;

 private:
  const std::vector<BotTier>& TierCandidates(Team team);

  std::map<int, std::vector<BotTier>> tierCandidates_;  // by tier number
  bool botsOnly_ = false;
  int tierOne_ = 0;
  int tierTwo_ = 0;
  std::shared_ptr<const BotBehaviourSet> behaviourSet_;
};

}  // namespace Source::Scripts::AI
