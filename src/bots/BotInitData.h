#pragma once
// What the population manager hands a new bot: its tier, its behaviour set, its room member and
// where it spawned. A respawn reuses the record with a new SpawnPoint.
#include <memory>

#include "bots/BotBehaviourSet.h"
#include "catalogue/BotTiers.h"
#include "match/RoomMember.h"
#include "platform/core/Math.h"

namespace Source::Scripts::AI {

// A spawn point as the bot remembers it: GoToSpawnPoint walks back to Position, HoldPoint turns
// to Rotation, NearPoint measures from Position.
struct BotSpawnPoint {
  Engine::Vector3 Position{0.0f};
  Engine::Quaternion Rotation = Engine::Identity();
};

struct BotInitData {
  BotTier TierData;
  // The shared asset; every bot copies it at Init. Never null when taken from LoadBehaviourSet.
  std::shared_ptr<const BotBehaviourSet> BehaviourSet;
  RoomMemberPtr RoomMember;
  BotSpawnPoint SpawnPoint;
};

}  // namespace Source::Scripts::AI
