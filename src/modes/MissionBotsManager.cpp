/*
 * Turns the mission's spawn points into bots, each with the tier and behaviour its point names.
 * Start points go into the first wave's data; threshold points are spawned one by one when the
 * spawn points manager raises LessIsLeft. Both paths build their data in StartData, so they follow
 * the same tier rules.
 */
#include "modes/MissionBotsManager.h"

#include "catalogue/GameData.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"

namespace Source::Scripts::AI {

void MissionBotsManager::Setup(Modes::MissionSpawnPointsManager& spawnPoints, bool valiant, BotFactory factory,
                               float spawnDelay) {
  // Both fields are set before the base Setup, which asks LoadInitData for the first wave and so
  // reads them.
  spawnPoints_ = spawnPoints;
  valiant_ = valiant;
  BotsManagerBase::Setup(GameMode::MS, std::move(factory), spawnDelay);
}

void MissionBotsManager::LoadInitData(std::vector<BotInitData>& out) {
  // Fills the cache for these two types up front, so a reinforcement using them loads nothing in
  // mid-fight.
  for (BotBehaviourType type : {BotBehaviourType::Aggressive, BotBehaviourType::PassiveAggressive}) BehaviourSet(type);
  Modes::MissionSpawnPointsManager* points = spawnPoints_.Get();
  if (!points) return;
  // Spawned with onStart false, so the new bot's count change is also checked against the
  // remaining thresholds.
  lessIsLeft_ = points->LessIsLeft.Subscribe([this](const Modes::MissionSpawnPoint& point) { SpawnBot(StartData(point), false); });
  for (const Modes::MissionSpawnPoint& point : points->CurrentContainer()) {
    if (point.IsStartPoint()) out.push_back(StartData(point));
  }
}

const std::shared_ptr<const BotBehaviourSet>& MissionBotsManager::BehaviourSet(BotBehaviourType type) {
  // Loaded on first use: a point may name any behaviour type, Patrol included.
  auto [it, added] = behaviourSets.try_emplace(type);
  if (added) it->second = LoadBehaviourSet(type);
  return it->second;
}

BotInitData MissionBotsManager::StartData(const Modes::MissionSpawnPoint& point) {
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  // The increment applies in the valiant form only: a point at tier 2 with an increment of 3 asks
  // for level 5.
  const int number = point.data.tierNumber + (valiant_ ? data.ValiantModeBotTierIncrement : 0);
  const auto type = static_cast<BotTierType>(point.data.tierType);
  BotInitData init;
  if (auto tier = data.BotTiersContainer.GetTierData(number, type)) {
    init.TierData = *tier;
  } else {
    FDebug::LogError("[MissionBotsManager] no {0} tier at level {1}; the bot takes the level's first tier",
                     Engine::EnumName(type), number);
    const auto level = data.BotTiersContainer.GetTiersData(number);
    // When the level has no tiers at all, the bot keeps a default tier.
    if (!level.empty()) init.TierData = level.front();
  }
  init.BehaviourSet = BehaviourSet(static_cast<BotBehaviourType>(point.data.behaviourType));
  // Mission bots belong to no team and are not allies of the player.
  init.RoomMember = NewMember(Team::None, false);
  init.SpawnPoint = ToBotSpawnPoint(point.data.point);
  return init;
}

void MissionBotsManager::AfterBotDeath(BotController& dead) {
  // The delay leaves the body in the scene for a while; nothing is queued, so the member does not
  // return.
  Engine::Destroy(dead.gameObject(), zn_GameData::InstanceOrDefaults().PlayerRespawnTime);
}

}  // namespace Source::Scripts::AI
