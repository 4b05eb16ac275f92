#pragma once
// What the three populations (free-for-all, team fight, mission) share: one component per battle
// that creates the bots, names them, gives each its tier, behaviour and spawn point, follows their
// deaths and keeps their statistics. It sits on the match services beside the member registry it
// creates, and the game manager refers to both.
//
// Life: Setup once, right after the mode's logic registered; the first wave spawns `spawnDelay`
// seconds later; each variant then respawns or removes its dead. Statistics and subscriptions go
// with the component.
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "bots/BotController.h"
#include "bots/BotInitData.h"
#include "bots/BotsEvents.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "catalogue/GameMode.h"
#include "maps/MapData.h"
#include "match/MatchTypes.h"
#include "modes/BotNames.h"
#include "modes/BotRespawnWaiter.h"
#include "modes/BotsStatsController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::AI {

class BotsManagerBase : public Engine::Component, public BotsManager {
 public:
  // Makes one whole bot from its start data at its spawn point and initialises it with the manager
  // (the bot builder in the game; a bare controller in tests). `body` is the object of a dead bot
  // of this population coming back to life: the factory makes it exactly the bot a new build would
  // be and returns it, so a respawn creates nothing. Null for a bot that is new to the match.
  using BotFactory =
      std::function<BotController&(BotsManager& manager, const BotInitData& data, BotController* body)>;

  // Creates the event hub, the statistics, the member registry (with the player's member) and the
  // first wave's start data; the first wave spawns after `spawnDelay` seconds of game time.
  void Setup(GameMode mode, BotFactory factory, float spawnDelay);

  BotsEvents& Events() override { return events_; }
  RoomMembersController& Members() override { return *members_; }
  // A bot killed someone: its statistics, then the mode's points.
  void SetBotKill(int killerId) override;
  // The same for the first living bot named `killerName`; nothing when there is none.
  void SetBotKill(std::string_view killerName);

  // The living bots, in spawn order.
  std::vector<BotController*> Bots() const;
  std::shared_ptr<const BotsStatsController> StatsController() const { return stats_; }
  const std::vector<BotInitData>& InitData() const { return initData_; }
  // Dead bots waiting to respawn, oldest first.
  const std::deque<BotRespawnWaiter>& Dead() const { return dead_; }
  int IdCounter() const { return idCounter_; }

  void Update() override;

 protected:
  // The first wave's start data, in spawn order.
  virtual void LoadInitData(std::vector<BotInitData>& out) = 0;
  // The mode's points for a bot's kill.
  virtual void OnBotKill(int /*killerId*/) {}
  // After the shared handling of a death: respawn or remove.
  virtual void AfterBotDeath(BotController& dead) = 0;
  // Where a respawning bot comes back; null when the map has no point for it.
  virtual const Maps::SpawnPointData* RespawnPoint(const BotInitData&) { return nullptr; }

  // A new bot member (alive, a bot) with the next id and a name.
  RoomMemberPtr NewMember(Team team, bool isPlayerAlly);
  // Creates (or brings `body` back to life), registers and announces one bot.
  BotController* SpawnBot(const BotInitData& data, bool onStart, BotController* body = nullptr);
  // Queues `dead` to come back after the catalogue's PlayerRespawnTime.
  void EnqueueRespawn(BotController& dead);
  static BotSpawnPoint ToBotSpawnPoint(const Maps::SpawnPointData& point);

  GameMode mode_ = GameMode::FFA;

 private:
  struct LiveBot {
    Engine::Ref<BotController> bot;
    Engine::Subscription died;
  };
  void OnBotDeath(BotController& dead);
  void OnLocalPlayerDeath();
  void SpawnFirstWave();
  void RespawnOldest();

  BotsEvents events_;
  std::shared_ptr<BotsStatsController> stats_;
  Engine::Ref<RoomMembersController> members_;
  BotFactory factory_;
  std::unique_ptr<BotNames> names_;
  std::vector<BotInitData> initData_;
  std::vector<LiveBot> bots_;
  std::deque<BotRespawnWaiter> dead_;
  int idCounter_ = 0;
  double firstWaveAt_ = -1.0;  // game time; negative once spawned
  Engine::SubscriptionBag subscriptions_;
};

}  // namespace Source::Scripts::AI
