#pragma once
// The mission's population: a bot at every start point of the mission's container after 4 s, each
// with its point's behaviour and tier (raised by the valiant increment in the valiant form), and
// one more at each threshold point when the mission's spawn points call for it. The dead do not
// come back; their bodies go PlayerRespawnTime seconds after death.
#include <map>

#include "bots/BotBehaviourType.h"
#include "modes/BotsManagerBase.h"
#include "modes/MissionSpawnPointsManager.h"

namespace Source::Scripts::AI {

class MissionBotsManager : public BotsManagerBase {
 public:
  static constexpr float kSpawnDelay = 4.0f;

  // `spawnPoints` has its mission's container chosen already.
  void Setup(Modes::MissionSpawnPointsManager& spawnPoints, bool valiant, BotFactory factory,
             float spawnDelay = kSpawnDelay);

 protected:
  void LoadInitData(std::vector<BotInitData>& out) override;
  void AfterBotDeath(BotController& dead) override;

 private:
  BotInitData StartData(const Modes::MissionSpawnPoint& point);
  const std::shared_ptr<const BotBehaviourSet>& BehaviourSet(BotBehaviourType type);

  Engine::Ref<Modes::MissionSpawnPointsManager> spawnPoints_;
  bool valiant_ = false;
  std::map<BotBehaviourType, std::shared_ptr<const BotBehaviourSet>> behaviourSets;
  Engine::Subscription lessIsLeft_;
};

}  // namespace Source::Scripts::AI
