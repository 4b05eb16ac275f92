/*
 * Runs a match's bots from the first wave through death and respawn. Setup must come first: it
 * wires the statistics, members and event handlers, loads initData_ and sets the time of the first
 * wave. Update then calls SpawnBot for that wave and RespawnOldest for waiters in dead_ whose time
 * has come. SpawnBot puts a bot in bots_, its death takes it out through OnBotDeath, and
 * EnqueueRespawn queues the body, which RespawnOldest hands back to SpawnBot.
 */
#include "modes/BotsManagerBase.h"

#include <algorithm>

#include "bots/BotTargetController.h"
#include "bots/RoomMembersController.h"
#include "catalogue/GameData.h"
#include "catalogue/GameTexts.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Source::Scripts::AI {

void BotsManagerBase::Setup(GameMode mode, BotFactory factory, float spawnDelay) {
  mode_ = mode;
  factory_ = std::move(factory);
  if (!factory_) FDebug::LogWarning("[BotsManager::Setup] no bot builder: this match has no bots");
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  stats_ = std::make_shared<BotsStatsController>(data.ScoreReward.ScorePerKill, events_.AliveCounterChanged,
                                                 events_.DeathsCounterChanged);
  names_ = std::make_unique<BotNames>(GameTexts::Instance().RandomNames);
  subscriptions_ += events_.Spawned.Subscribe([this](BotController& bot, bool onStart) { stats_->OnSpawned(bot.Member(), onStart); });
  subscriptions_ += events_.Killed.Subscribe([this](int killerId) { stats_->OnKilled(killerId); });
  subscriptions_ += events_.Died.Subscribe([this](BotController& bot) {
    if (bot.Member()) stats_->OnDied(*bot.Member());
  });
  auto& members = gameObject().AddComponent<RoomMembersController>();
  members.Init(mode, events_);
  members_ = members;
  if (zn_GameManager* manager = zn_GameManager::Instance()) {
    members.TryAdd(manager->PlayerRoomMember);
    manager->BotsManager = *this;
    manager->RoomMembersController = members;
  }
  subscriptions_ += zn_EventHandler::onLocalPlayerDeath().Subscribe([this] { OnLocalPlayerDeath(); });
  // The match is over: nobody comes back, though bodies already waiting still go (mission).
  subscriptions_ += zn_EventHandler::OnRoundEnd().Subscribe([this] { dead_.clear(); });
  LoadInitData(initData_);
  firstWaveAt_ = Engine::Time::GameTime() + spawnDelay;
}

// firstWaveAt_ is negative once the wave has gone. Checking the front waiter is enough while the
// delay stays the same, because waiters are queued in order of time: with a delay of 5, waits
// begun at 10 and 12 end at 15 and 17, so at 16 the loop stops after one.
void BotsManagerBase::Update() {
  const double now = Engine::Time::GameTime();
  if (firstWaveAt_ >= 0.0 && now >= firstWaveAt_) SpawnFirstWave();
  while (!dead_.empty() && now >= dead_.front().readyAt) RespawnOldest();
}

void BotsManagerBase::SpawnFirstWave() {
  firstWaveAt_ = -1.0;
  for (const BotInitData& data : initData_) SpawnBot(data, true);
}

// If the player's view id is 3 and the counter stands at 2, the loop passes over 3 and gives the
// bot 4.
RoomMemberPtr BotsManagerBase::NewMember(Team team, bool isPlayerAlly) {
  auto member = std::make_shared<RoomMember>();
  // The player's member carries the player's view id; a bot never shares it, or hits and kills
  // would be credited to the wrong one.
  do {
    ++idCounter_;
  } while (idCounter_ == zn_GameManager::LocalPlayerViewID());
  member->Id = idCounter_;
  member->Name = names_->Next();
  member->Team = static_cast<int>(team);
  member->IsBot = true;
  member->IsPlayerAlly = isPlayerAlly;
  member->IsAlive = true;
  return member;
}

BotSpawnPoint BotsManagerBase::ToBotSpawnPoint(const Maps::SpawnPointData& point) {
  return {point.position, Engine::Euler(0.0f, point.rotationY, 0.0f)};
}

// A null body asks the factory for a new bot; a given one is a dead bot to be reused. Returns
// null, with nothing registered, when the data has no member or there is no factory.
BotController* BotsManagerBase::SpawnBot(const BotInitData& data, bool onStart, BotController* body) {
  if (!data.RoomMember || !factory_) return nullptr;
  members_->TryAdd(data.RoomMember);
  zn_GameManager* manager = zn_GameManager::Instance();
  // Registered before the bot is built, so that its weapons name it as the dealer of their shots.
  auto record = std::make_shared<KorvexPlayer>();
  record->Name = data.RoomMember->Name;
  record->Team = static_cast<Team>(data.RoomMember->Team);
  record->isRealPlayer = false;
  if (manager) manager->OnRemoteActorChange(record->Name, record, true);
  BotController& bot = factory_(*this, data, body);
  record->Actor = bot.gameObject();
  record->AimPosition = bot.AimPoint();
  LiveBot live{bot, bot.Died.Subscribe([this](BotController& dead) { OnBotDeath(dead); })};
  // In the list before Spawned is raised, so listeners already find the bot in Bots().
  bots_.push_back(std::move(live));
  events_.Spawned.Raise(bot, onStart);
  return &bot;
}

std::vector<BotController*> BotsManagerBase::Bots() const {
  std::vector<BotController*> out;
  out.reserve(bots_.size());
  for (const LiveBot& live : bots_) {
    if (BotController* bot = live.bot.Get()) out.push_back(bot);
  }
  return out;
}

// The dead bot leaves bots_ first, so Died listeners no longer find it in Bots() and the loop
// below resets the targets of the remaining bots only.
void BotsManagerBase::OnBotDeath(BotController& dead) {
  const auto it = std::find_if(bots_.begin(), bots_.end(), [&](const LiveBot& live) { return live.bot.Get() == &dead; });
  if (it != bots_.end()) bots_.erase(it);
  events_.Died.Raise(dead);
  if (const RoomMemberPtr& member = dead.Member()) {
    if (zn_GameManager* manager = zn_GameManager::Instance()) manager->OnRemoteActorChange(member->Name, nullptr, false);
    for (const LiveBot& live : bots_) {
      if (BotController* bot = live.bot.Get(); bot && bot->TargetController()) bot->TargetController()->TryReset(*member);
    }
  }
  AfterBotDeath(dead);
}

void BotsManagerBase::EnqueueRespawn(BotController& dead) {
  dead_.push_back({dead, Engine::Time::GameTime() + zn_GameData::InstanceOrDefaults().PlayerRespawnTime});
}

void BotsManagerBase::RespawnOldest() {
  // Copied and popped first, so each call shortens the queue even when it returns early, and the
  // loop in Update moves on.
  BotRespawnWaiter waiter = dead_.front();
  dead_.pop_front();
  BotController* body = waiter.BotController.Get();
  if (!body) return;  // its object went with the scene
  // A copy in which only the spawn point changes; the member stays the same, and with it the bot's
  // id and name.
  BotInitData data = body->InitData();
  if (const Maps::SpawnPointData* point = RespawnPoint(data)) {
    data.SpawnPoint = ToBotSpawnPoint(*point);
    // The dead body is the next life's bot: nothing is built or destroyed for a respawn.
    SpawnBot(data, false, body);
  } else {
    FDebug::LogError("[BotsManager::Respawn] no spawn point for {0}; it stays out of the match", data.RoomMember->Name);
    Engine::Destroy(body->gameObject());
  }
}

void BotsManagerBase::SetBotKill(int killerId) {
  // Raised first so that the statistics count the kill before OnBotKill runs.
  events_.Killed.Raise(killerId);
  OnBotKill(killerId);
}

// Turns a name into an id among the living bots. A name that matches none credits nobody; if
// several share it, the first in spawn order takes the kill.
void BotsManagerBase::SetBotKill(std::string_view killerName) {
  for (const LiveBot& live : bots_) {
    const BotController* bot = live.bot.Get();
    if (bot && !bot->IsDead() && bot->Member() && bot->Member()->Name == killerName) {
      SetBotKill(bot->Member()->Id);
      return;
    }
  }
}

void BotsManagerBase::OnLocalPlayerDeath() {
  zn_GameManager* manager = zn_GameManager::Instance();
  if (!manager) return;
  // The player's body keeps the name of whoever dealt the last damage; a bot of this population
  // gets the kill.
  if (Engine::GameObject* player = manager->LocalPlayer.Get()) {
    if (const auto* health = player->GetComponent<zn_PlayerHealthManager>()) SetBotKill(health->lastDamageGiverActor);
  }
  // The kill credit above needs the player's object, while this part needs only the member, so the
  // bots' targets are reset even when the object is gone.
  if (!manager->PlayerRoomMember) return;
  for (const LiveBot& live : bots_) {
    if (BotController* bot = live.bot.Get(); bot && bot->TargetController()) {
      bot->TargetController()->TryReset(*manager->PlayerRoomMember);
    }
  }
}

}  // namespace Source::Scripts::AI
