#include "modes/RespawningBotsManager.h"

#include "catalogue/GameData.h"
#include "inventory/InventorySystem.h"
#include "modes/SpawnPointsManager.h"
#include "platform/core/FDebug.h"
#include "platform/core/Random.h"

namespace Source::Scripts::AI {

void RespawningBotsManager::Setup(Modes::SpawnPointsManager& spawnPoints, BotFactory factory, float spawnDelay) {
  spawnPoints_ = spawnPoints;
  BotsManagerBase::Setup(PopulationMode(), std::move(factory), spawnDelay);
}

void RespawningBotsManager::LoadInitData(std::vector<BotInitData>& out) {
  const int number = Source::Scripts::Inventory::InventorySystem::Instance().MaxPurchasedWeaponTier();
  tierCandidates_ = zn_GameData::InstanceOrDefaults().BotTiersContainer.GetTiersData(number);
  if (tierCandidates_.empty()) {
    FDebug::LogError("[BotsManager::LoadInitData] no bot tier for level {0}; bots fight with an empty tier", number);
    tierCandidates_.push_back(BotTier{});
  }
  behaviourSet_ = LoadBehaviourSet(BotBehaviourType::Patrol);
  AddFirstWave(out);
}

BotInitData RespawningBotsManager::StartData(Team team, bool isPlayerAlly, const Maps::SpawnPointData& point) {
  BotInitData data;
  data.TierData = tierCandidates_[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(tierCandidates_.size())))];
  data.BehaviourSet = behaviourSet_;
  data.RoomMember = NewMember(team, isPlayerAlly);
  data.SpawnPoint = ToBotSpawnPoint(point);
  return data;
}

}  // namespace Source::Scripts::AI
