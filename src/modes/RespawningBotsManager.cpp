/*
 * Prepares start data for bots that come back after death. Setup leads through the base class to
 * LoadInitData, which loads the shared behaviour and lets the mode add its wave through StartData.
 * Tier lists are looked up once per tier number and kept for the match.
 */
#include "modes/RespawningBotsManager.h"

#include "catalogue/GameData.h"
#include "inventory/InventorySystem.h"
#include "modes/SpawnPointsManager.h"
#include "platform/core/FDebug.h"
#include "platform/core/Random.h"

namespace Source::Scripts::AI {

void RespawningBotsManager::Setup(Modes::SpawnPointsManager& spawnPoints, BotFactory factory, float spawnDelay) {
  // Set before the base Setup, because the first wave takes its points from here.
  spawnPoints_ = spawnPoints;
  BotsManagerBase::Setup(PopulationMode(), std::move(factory), spawnDelay);
}

void RespawningBotsManager::SetBotsOnly(int tierOne, int tierTwo) {
  // Read while the first wave is built, so a call after Setup would not change those bots.
  botsOnly_ = true;
  tierOne_ = tierOne;
  tierTwo_ = tierTwo;
}

void RespawningBotsManager::LoadInitData(std::vector<BotInitData>& out) {
  // Must precede AddFirstWave, since StartData copies this pointer into each bot.
  behaviourSet_ = LoadBehaviourSet(BotBehaviourType::Patrol);
  AddFirstWave(out);
}

const std::vector<BotTier>& RespawningBotsManager::TierCandidates(Team team) {
  // Every bot of a match takes the best weapon tier the player has reached.
  const int number = !botsOnly_          ? Source::Scripts::Inventory::InventorySystem::Instance().MaxPurchasedWeaponTier()
                     : team == Team::Team2 ? tierTwo_
                                           : tierOne_;
  // Keyed by number, so teams on the same tier share one list and a missing level is logged once.
  auto [it, added] = tierCandidates_.try_emplace(number);
  if (added) {
    it->second = zn_GameData::InstanceOrDefaults().BotTiersContainer.GetTiersData(number);
    if (it->second.empty()) {
      FDebug::LogError("[BotsManager::LoadInitData] no bot tier for level {0}; bots fight with an empty tier", number);
      // Keeps the list from being empty, so StartData always has an entry to draw.
      it->second.push_back(BotTier{});
    }
  }
  return it->second;
}

BotInitData RespawningBotsManager::StartData(Team team, bool isPlayerAlly, const Maps::SpawnPointData& point) {
  const std::vector<BotTier>& candidates = TierCandidates(team);
  BotInitData data;
  data.TierData = candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
  data.BehaviourSet = behaviourSet_;
  data.RoomMember = NewMember(team, isPlayerAlly);
  data.SpawnPoint = ToBotSpawnPoint(point);
  return data;
}

}  // namespace Source::Scripts::AI
