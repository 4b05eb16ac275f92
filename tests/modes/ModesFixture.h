#pragma once
// The match services of a battle without a map scene: the offline room of the chosen mode, the
// game manager with a bare player object, the HUD hub and the clock; a catalogue with small goals,
// two missions, four tier levels and a respawn time of 5 s; bots made as bare controllers.
#include <memory>

#include "bots/BotController.h"
#include "catalogue/GameData.h"
#include "match/BattleData.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_GameManager.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_UIReferences.h"
#include "modes/BotsManagerBase.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace Testing {

inline constexpr int kFfaGoal = 5;
inline constexpr int kTdmGoal = 4;

class ModesFixture : public EngineFixture {
 protected:
  ModesFixture() {
    zn_GameData data = zn_GameData::InstanceOrDefaults();
    data.MatchDurationSecond = 300;
    data.PlayerRespawnTime = 5;
    data.MissionsData = {{120, 10}, {60, 20}};
    data.ValiantModeBotTierIncrement = 2;
    data.BotTiersContainer.Tiers.clear();
    for (int number = 0; number < 4; ++number) {
      for (auto type : {Source::Scripts::AI::BotTierType::AssaultOne, Source::Scripts::AI::BotTierType::ShotgunOne}) {
        Source::Scripts::AI::BotTier tier;
        tier.Number = number;
        tier.Type = type;
        tier.Health = 100.0f + 10.0f * static_cast<float>(number);
        data.BotTiersContainer.Tiers.push_back(tier);
      }
    }
    GameModesEnabled ffa, tdm;
    ffa.gameMode = GameMode::FFA;
    ffa.GameGoalsOptions = {kFfaGoal};
    tdm.gameMode = GameMode::TDM;
    tdm.GameGoalsOptions = {kTdmGoal};
    data.gameModes = {ffa, tdm};
    zn_GameData::Override(std::move(data));
  }

  // The room and the match services of a battle in `mode`, the player spawned in `team`.
  zn_GameManager& Services(GameMode mode, Team team = Team::None) {
    BattleData& battle = BattleData::Current();
    battle.currentGameMode = mode;
    battle.currentMapIndex = 2;
    battle.currentMissionNumber = 1;
    OfflineMatchRoom::Create({mode, "Outpost", battle.currentMissionNumber, true, true});
    services_ = &Engine::GameObject::Create("MatchServices");
    auto& manager = services_->AddComponent<zn_GameManager>();
    services_->AddComponent<zn_UIReferences>();
    services_->AddComponent<zn_MatchTimeManager>();
    manager.SetPlayerSpawner([](Team) { return &Engine::GameObject::Create("Player"); });
    manager.SpawnPlayer(team);
    return manager;
  }
  template <class C>
  C& Add() {
    return services_->AddComponent<C>();
  }
  void Play() { zn_GameManager::Instance()->SetGameState(MatchState::Playing); }
  static bool Finished() { return zn_MatchTimeManager::Instance()->IsFinished(); }

  // A bot with nothing but its controller, standing at its spawn point; a respawn brings the dead
  // one's object back there.
  static Source::Scripts::AI::BotsManagerBase::BotFactory BareBots() {
    return [](Source::Scripts::AI::BotsManager& manager, const Source::Scripts::AI::BotInitData& data,
              Source::Scripts::AI::BotController* body) -> Source::Scripts::AI::BotController& {
      Engine::GameObject& object = body ? body->gameObject() : Engine::GameObject::Create(data.RoomMember->Name);
      object.transform().SetPositionAndRotation(data.SpawnPoint.Position, data.SpawnPoint.Rotation);
      auto& bot = body ? *body : object.AddComponent<Source::Scripts::AI::BotController>();
      bot.Init(manager, data);
      return bot;
    };
  }

  Engine::GameObject* services_ = nullptr;
};

}  // namespace Testing
