// The game manager: mode-logic registration, points routed to the logic, participants by name,
// enemies by side, spawning the player and the clock of play.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/PropertiesKeys.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/OfflineRoom.h"
#include "support/EngineFixture.h"

namespace {

// Records what the manager forwards. Points add up instead of being overwritten, so a call that is
// repeated or reaches the wrong logic shows in the sum, while only the last team is kept. The
// winner flag starts true, which lets a test tell this logic's answer from the manager's own
// false.
class TestLogic : public zn_GameModeLogic {
 public:
  void OnLocalPoint(int points, Team team) override {
    this->points += points;
    lastTeam = team;
  }
  void OnLocalPlayerDeath() override { ++deaths; }
  bool isLocalPlayerWinner() const override { return winner; }
  int points = 0;
  int deaths = 0;
  Team lastTeam = Team::None;
  bool winner = true;
};

class GameManagerTest : public Testing::EngineFixture {
 protected:
  // The room and its GameMode property are set before the manager is added, so the component finds
  // TDM however early it reads the room.
  GameManagerTest() {
    Engine::OfflineRoom::Create("Offline Room", 10);
    Engine::OfflineRoom::SetCustomProperties({{std::string(PropertiesKeys::GameMode), static_cast<int>(GameMode::TDM)}});
    manager_ = &Engine::GameObject::Create("Manager").AddComponent<zn_GameManager>();
  }

  // Registers a bot the way a remote actor is reported, with a new object of the same name as its
  // body. The returned pointer shares the registered record, so a test can change its team later
  // and the manager's answers follow.
  KorvexPlayerPtr Bot(const char* name, Team team) {
    auto record = std::make_shared<KorvexPlayer>();
    record->Name = name;
    record->Team = team;
    record->Actor = Engine::GameObject::Create(name);
    manager_->OnRemoteActorChange(name, record, true);
    return record;
  }

  // Not owned here: the component belongs to the "Manager" object.
  zn_GameManager* manager_ = nullptr;
};

TEST_F(GameManagerTest, OneLogicRegistersForTheRoomsModeOnly) {
  Engine::LogCapture log;
  int assigned = 0;
  auto sub = zn_GameManager::GameModeAssigned().Subscribe([&](GameMode mode, zn_GameManager& m) {
    EXPECT_EQ(mode, GameMode::TDM);
    EXPECT_EQ(&m, manager_);
    ++assigned;
  });
  auto& logic = Engine::GameObject::Create("Logic").AddComponent<TestLogic>();
  auto& other = Engine::GameObject::Create("Other").AddComponent<TestLogic>();
  EXPECT_FALSE(manager_->isLocalPlayerWinner());  // nobody to ask yet
  // The order matters: FFA is not the room's mode, so it is refused and the place stays free; the
  // first TDM request takes it; the second is refused with the logged message because the place is
  // taken.
  EXPECT_FALSE(manager_->IsGameMode(GameMode::FFA, logic));
  EXPECT_TRUE(manager_->IsGameMode(GameMode::TDM, logic));
  EXPECT_FALSE(manager_->IsGameMode(GameMode::TDM, other));
  EXPECT_TRUE(log.Contains("A GameMode has been assigned before, only 1 game mode can be assigned per match."));
  EXPECT_EQ(assigned, 1);
  EXPECT_EQ(manager_->GameModeLogic(), &logic);
  EXPECT_TRUE(manager_->isLocalPlayerWinner());

  // Only the first call counts: a total of 100 would mean that the FFA points got through as well.
  manager_->SetPoint(50, GameMode::TDM, Team::Team1);
  manager_->SetPoint(50, GameMode::FFA, Team::Team1);  // not this match's mode
  EXPECT_EQ(logic.points, 50);
  EXPECT_EQ(logic.lastTeam, Team::Team1);
  EXPECT_EQ(other.points, 0);
}

TEST_F(GameManagerTest, ParticipantsAreFoundByNameAndEnemiesBySide) {
  EXPECT_NE(zn_GameManager::LocalPlayerViewID(), 0);
  EXPECT_EQ(manager_->PlayerRoomMember->Id, zn_GameManager::LocalPlayerViewID());
  // The local player's record can be found by name before any body has been spawned.
  EXPECT_EQ(manager_->GetKorvexPlayer("Player"), manager_->LocalActor);
  auto ally = Bot("Ally", Team::Team1);
  auto enemy = Bot("Enemy", Team::Team2);
  EXPECT_EQ(manager_->GetKorvexPlayer("Enemy"), enemy);
  EXPECT_EQ(manager_->GetKorvexPlayer("Nobody"), nullptr);
  EXPECT_EQ(manager_->FindActor("Ally"), ally->Actor.Get());
  EXPECT_EQ(manager_->FindActor("Nobody"), nullptr);

  manager_->LocalTeam = Team::Team1;
  // Ally shares Team1 with the local player and drops out, which leaves Enemy alone; the true
  // argument lets bots into the result.
  EXPECT_EQ(manager_->GetNonTeamMatePlayers(true), std::vector<KorvexPlayerPtr>{enemy});
  EXPECT_TRUE(manager_->GetNonTeamMatePlayers(false).empty());  // bots are no real players
  // Without teams everyone else is an enemy.
  manager_->LocalTeam = Team::None;
  // Both sides are now None, so a plain comparison would take Ally for a team mate. The expected
  // count of 2 shows that an equal None is not a shared side.
  ally->Team = Team::None;
  EXPECT_EQ(manager_->GetNonTeamMatePlayers(true).size(), 2u);

  // No record is passed, so the manager has to find the registered one by name; the change is seen
  // through the pointer held here.
  manager_->OnRemoteActorChange("Enemy", nullptr, false);
  EXPECT_FALSE(enemy->isAlive);
}

TEST_F(GameManagerTest, SpawningThePlayerReplacesItsBodyAndTellsTheMatch) {
  EXPECT_FALSE(manager_->SpawnPlayer(Team::Team1));  // no spawner in this scene
  int spawns = 0;
  auto sub = zn_EventHandler::onLocalPlayerSpawn().Subscribe([&] { ++spawns; });
  Team asked = Team::None;
  manager_->SetPlayerSpawner([&](Team team) {
    asked = team;
    return &Engine::GameObject::Create("PlayerBody");
  });
  ASSERT_TRUE(manager_->SpawnPlayer(Team::Team1));
  EXPECT_EQ(asked, Team::Team1);
  // A Ref reads empty once its object is destroyed, which the check after the second spawn relies
  // on; a raw pointer would dangle.
  Engine::Ref<Engine::GameObject> first = manager_->LocalPlayer;
  EXPECT_TRUE(manager_->isLocalAlive);
  EXPECT_TRUE(manager_->LocalActor->isAlive);
  EXPECT_EQ(manager_->LocalActor->Actor, first);
  EXPECT_EQ(manager_->PlayerRoomMember->Transform, first);
  EXPECT_EQ(spawns, 1);

  // The logic registers after the first spawn and before the death, since a death reaches only a
  // logic that is already assigned.
  auto& logic = Engine::GameObject::Create("Logic").AddComponent<TestLogic>();
  ASSERT_TRUE(manager_->IsGameMode(GameMode::TDM, logic));
  manager_->OnLocalPlayerDeath();
  EXPECT_FALSE(manager_->isLocalAlive);
  EXPECT_FALSE(manager_->PlayerRoomMember->IsAlive);
  EXPECT_EQ(logic.deaths, 1);

  ASSERT_TRUE(manager_->SpawnPlayer(Team::Team1));
  // The replaced body gets a frame for its destruction to take effect before its Ref is tested.
  Frames(1);
  EXPECT_FALSE(first);  // the old body went
  EXPECT_TRUE(manager_->LocalPlayer);
  EXPECT_EQ(spawns, 2);
  // A spawner that fails leaves the player as it was.
  manager_->SetPlayerSpawner([](Team) { return nullptr; });
  EXPECT_FALSE(manager_->SpawnPlayer(Team::Team1));
  EXPECT_TRUE(manager_->LocalPlayer);
}

TEST_F(GameManagerTest, PlayedTimeCountsOnlyWhilePlaying) {
  Seconds(1.0f);
  EXPECT_EQ(manager_->PlayedTime(), 0.0f);
  manager_->SetGameState(MatchState::Playing);
  Seconds(2.0f);
  manager_->SetGameState(MatchState::Finishing);
  Seconds(1.0f);
  // Four seconds pass in all, but only the two spent in Playing count; the tolerance leaves room
  // for frame steps at the state changes.
  EXPECT_NEAR(manager_->PlayedTime(), 2.0f, 0.05f);
}

}  // namespace
