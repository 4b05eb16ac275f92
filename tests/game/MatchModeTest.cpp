// The battle scene sets up the chosen mode: its logic, its spawn points and the player's point;
// the death that loses a mission is on its summary; a mission the map cannot hold sends the game
// back to the menu.
#include <gtest/gtest.h>

#include "battleviews/zn_GameFinish.h"
#include "game/BattleFixture.h"
#include "maps/MapData.h"
#include "match/zn_Extensions.h"
#include "modes/BotsManagerBase.h"
#include "modes/SpawnPointsManager.h"
#include "modes/zn_FreeForAll.h"
#include "modes/zn_Mission.h"
#include "modes/zn_TeamDeathMatch.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"

namespace Korvex {
namespace {

using MatchModeTest = Testing::BattleFixture;

// Each pass loads Town again with another mode, so the checks also cover one battle replacing
// another. The mission number goes into BattleData before Enter; the two modes without missions
// carry -1.
TEST_F(MatchModeTest, EachModeRegistersItsLogicAndPlacesThePlayer) {
  struct Case {
    GameMode mode;
    int mission;
  };
  for (const Case c : {Case{GameMode::FFA, -1}, Case{GameMode::TDM, -1}, Case{GameMode::MS, 4}}) {
    SCOPED_TRACE(Engine::EnumName(c.mode));
    BattleData::Current().currentMissionNumber = c.mission;
    Enter("Town", c.mode);
    const Engine::GameObject& services = Manager().gameObject();
    const zn_GameModeLogic* logic = Manager().GameModeLogic();
    ASSERT_NE(logic, nullptr);
    // The three comparisons work both ways. GetComponent gives null for a component that is not
    // there, and logic is already known to be non-null, so just the chosen mode's line may compare
    // equal.
    EXPECT_EQ(logic == services.GetComponent<zn_FreeForAll>(), c.mode == GameMode::FFA);
    EXPECT_EQ(logic == services.GetComponent<zn_TeamDeathMatch>(), c.mode == GameMode::TDM);
    EXPECT_EQ(logic == services.GetComponent<zn_Mission>(), c.mode == GameMode::MS);
    ASSERT_TRUE(Manager().SpawnPointsManager);
    const auto& map = *CurrentMap();
    // The expected place depends on the mode: a mission has a point under its own number, a team
    // fight uses the first point of team one, and free-for-all the first common point. The at()
    // throws if the map has no point for mission 4.
    const auto& first = c.mode == GameMode::MS    ? map.missionPlayerPoints.at(c.mission)
                        : c.mode == GameMode::TDM ? map.teamOnePoints.front()
                                                  : map.commonPoints.front();
    EXPECT_LT(glm::distance(Player().transform().Position(), first.position), 0.1f);
  }
}

TEST_F(MatchModeTest, ABotKillingThePlayerGetsTheKillAndATeamPoint) {
  Enter("Town", GameMode::TDM);
  Seconds(5.5f);  // the first wave
  auto* bots = dynamic_cast<Source::Scripts::AI::BotsManagerBase*>(Manager().BotsManager.Get());
  ASSERT_NE(bots, nullptr);
  const Source::Scripts::AI::BotController* enemy = nullptr;
  // Keeps the last bot that is not an ally; with none in the wave the pointer stays null and the
  // assertion below ends the test.
  for (const auto* bot : bots->Bots()) {
    if (!bot->Member()->IsPlayerAlly) enemy = bot;
  }
  ASSERT_NE(enemy, nullptr);
  const RoomMemberPtr killer = enemy->Member();
  // Zeroed before the hit because the test relies on this single call to kill the player.
  Health().protecTime = 0;
  // Bots have been in play for over five seconds, so kills and scores may not be zero; the checks
  // compare against these readings.
  const int killsBefore = bots->StatsController()->Find(killer->Id)->Kills;
  const int team1Before = zn_Extensions::GetRoomScore(Team::Team1);
  const int team2Before = zn_Extensions::GetRoomScore(Team::Team2);
  DamageData hit;
  hit.Damage = 500;
  hit.From = killer->Name;
  hit.Cause = DamageCause::Bot;
  hit.KorvexActor = Manager().GetKorvexPlayer(killer->Name);
  hit.ActorViewID = killer->Id;
  // Direction is filled with a point in the world near the player, not with a unit vector.
  hit.Direction = Player().transform().Position() + Engine::Vector3(0, 1, 5);
  Health().GetDamage(hit);
  ASSERT_TRUE(Health().dead);
  EXPECT_EQ(bots->StatsController()->Find(killer->Id)->Kills, killsBefore + 1);
  EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team2), team2Before + 1);
  // The player's own side must gain nothing from the death.
  EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team1), team1Before);
}

TEST_F(MatchModeTest, TheDeathThatLosesAMissionCountsOnItsSummary) {
  BattleData::Current().currentMissionNumber = 0;
  Enter("Town", GameMode::MS);
  Health().protecTime = 0;
  DamageData hit;
  hit.Damage = 500;
  hit.From = "Bot";
  hit.Cause = DamageCause::Bot;
  hit.Direction = Player().transform().Position() + Engine::Vector3(0, 1, 5);
  Health().GetDamage(hit);
  ASSERT_TRUE(Health().dead);
  // The summary is looked for one frame after the death.
  Frames(1);
  const auto* panel = Player().world().FindObjectOfType<zn_GameFinish>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsShown());
  EXPECT_FALSE(zn_Mission::Instance()->isWin);
  // The ratio is a difference, not a quotient: 0 - 1 = -1.
  EXPECT_EQ(panel->Summary().killRatio, -1);  // no kills, one death
  EXPECT_EQ(panel->KDRText().Text(), "-1");
}

TEST_F(MatchModeTest, AMissionTheMapCannotHoldReturnsToTheMenu) {
  // Created before the scene loads so that messages logged during loading are captured too.
  Engine::LogCapture log;
  BattleData::Current().currentMissionNumber = 40;
  BattleData::Current().currentGameMode = GameMode::MS;
  Engine::SceneManager::LoadSceneImmediate("Outpost");
  // Leaves time for the change back to the menu, which replaces the scene just loaded.
  Frames(2);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  EXPECT_TRUE(log.Contains("[MatchModeSetup] mission 40 is not in the mission table"));
  EXPECT_TRUE(log.Contains("[BattleMatch] Outpost cannot hold this battle; back to the menu"));
}

}  // namespace
}  // namespace Korvex
