#pragma once
// A battle for bots with bodies: a floor in a physics scene and on a flat navigation mesh, the
// match services, the brain's population manager double with its event hub and member registry, the local
// player's member, and bots assembled by the bot builder. The bots' behaviour set has no actions,
// so tests drive the parts themselves.
#include <memory>
#include <vector>

#include "botbody/BotBuilder.h"
#include "botbody/BotWeaponController.h"
#include "botbody/zn_AIShooterHealth.h"
#include "bots/BotBehaviourConfig.h"
#include "bots/BotController.h"
#include "bots/BotsFixture.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineFixture.h"

namespace Testing {

using namespace Source::Scripts::AI;

class BotBodyFixture : public EngineFixture {
 public:
  static zn_AIShooterHealth& HealthOf(BotController& bot);
  static BotWeaponController& WeaponOf(BotController& bot);
  static float HealthValue(BotController& bot) { return HealthOf(bot).CurrentHealth(); }

 protected:
  explicit BotBodyFixture(GameMode mode = GameMode::TDM);
  ~BotBodyFixture() override;

  // A bot of `team` (1 or 2) with `tier`, facing +Z at `position`.
  BotController& AddBot(Engine::Vector3 position, int team = 2, BotTier tier = DefaultTier());
  static BotTier DefaultTier();
  // The local player's member, standing at `position`.
  RoomMember& Player(Engine::Vector3 position = {0.0f, 0.0f, 10.0f});

  GameMode mode_;
  BotBehaviourConfig config_;  // what the next bot is built with
  FakeManager manager_;
  zn_GameManager* gameManager_ = nullptr;
  std::unique_ptr<Engine::PhysicsScene> physics_;
  std::unique_ptr<Engine::NavigationScene> navigation_;
  RoomMemberPtr player_;
  int nextId_ = 100;
};

}  // namespace Testing
