// How each mode's logic ends its match: the mission at its last bot death, by the player's death
// and at time-out; the free-for-all at its goal; the team fight by team scores and ties.
#include <gtest/gtest.h>

#include <memory>

#include "catalogue/GameData.h"
#include "match/BattleData.h"
#include "match/OfflineMatchRoom.h"
#include "match/PropertiesKeys.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_UIReferences.h"
#include "modes/BotsStatsController.h"
#include "modes/MissionSpawnPointsManager.h"
#include "modes/zn_FreeForAll.h"
#include "modes/zn_Mission.h"
#include "modes/zn_TeamDeathMatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "progression/MissionManager.h"
#include "modes/ModesFixture.h"

namespace {

using Source::Scripts::AI::BotsStatsController;
using Source::Scripts::Missions::MissionManager;
using Source::Scripts::Modes::MissionSpawnPointsManager;
using Testing::kFfaGoal;
using Testing::kTdmGoal;

// Shared base for the mode tests. Each test calls Services first, which creates the room and the
// object that carries the match components, then adds the logic and calls Play.
class ModeLogicTest : public Testing::ModesFixture {
 protected:
  template <class Logic>
  Logic& AddLogic() {
    // The logic joins the other match components on services_, which is null until Services has
    // run.
    return Add<Logic>();
  }
  static std::string FinalText() { return zn_UIReferences::Instance()->FinalText(); }
};

// The mission's counters as the population raises them.
struct MissionCounters {
  // Carries the total number of deaths so far, not an increment: the tests raise 1, 2, 3 and so
  // on.
  Engine::Event<int> deaths;
  // Carries the number of living bots, and a flag that is true for a first spawn and false for a
  // death or a respawn.
  Engine::Event<int, bool> alive;
};

class MissionTest : public ModeLogicTest {
 protected:
  // Mission 1 of the map: three start points and two threshold points.
  zn_Mission& StartMission() {
    // Services selects map index 2 and mission number 1, which is why the tests ask MissionManager
    // about the pair (2, 1).
    Services(GameMode::MS);
    Source::Scripts::Maps::MapData map;
    auto& points = map.missionContainers[1].spawnPoints;
    // Points left at their defaults are start points; the last two are turned into threshold
    // points below.
    points.resize(5);
    points[3].isThreshold = points[4].isThreshold = true;
    points[3].threshold = 2;
    points[4].threshold = 1;
    auto& spawns = services_->AddComponent<MissionSpawnPointsManager>();
    spawns.Init(map);
    auto& mission = AddLogic<zn_Mission>();
    EXPECT_TRUE(mission.IsRegistered());
    // Prepare must succeed before Play, as it ties the mission to the counters. The state check
    // after it shows that neither adding nor preparing the logic starts the match.
    EXPECT_TRUE(mission.Prepare(spawns, 1, counters_.deaths, counters_.alive));
    EXPECT_EQ(zn_GameManager::Instance()->GameState(), MatchState::Starting);
    Play();
    return mission;
  }
  MissionCounters counters_;
};

TEST_F(MissionTest, TheMissionIsWonAtTheLastBotsDeathAndStored) {
  zn_Mission& mission = StartMission();
  // Threshold points count as enemies from the outset: 3 start points + 2 threshold points = 5,
  // though in a real match the last two bots come later.
  EXPECT_EQ(mission.enemiesAmount, 5);
  int wins = 0;
  auto sub = zn_EventHandler::OnWinRound().Subscribe([&] { ++wins; });
  // Four deaths out of five must leave the match running and nothing stored; only the fifth
  // completes the mission.
  for (int deaths = 1; deaths <= 4; ++deaths) counters_.deaths.Raise(deaths);
  EXPECT_FALSE(Finished());
  EXPECT_FALSE(MissionManager::IsCompleted(2, 1));
  counters_.deaths.Raise(5);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(mission.isWin);
  EXPECT_TRUE(zn_GameManager::Instance()->isLocalPlayerWinner());
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(FinalText(), "ui.result.victory");
  EXPECT_EQ(MissionManager::GetCompleteMissions(2), (std::vector<int>{1}));
}

TEST_F(MissionTest, ThePlayersDeathLosesTheMissionOnceAndStoresNothing) {
  zn_Mission& mission = StartMission();
  int ends = 0;
  auto sub = zn_EventHandler::OnRoundEnd().Subscribe([&] { ++ends; });
  zn_GameManager::Instance()->OnLocalPlayerDeath();
  counters_.deaths.Raise(5);  // too late: the mission is over
  EXPECT_TRUE(mission.isFinish);
  EXPECT_FALSE(mission.isWin);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(FinalText(), "ui.result.defeat");
  EXPECT_TRUE(MissionManager::GetCompleteMissions(2).empty());
}

TEST_F(MissionTest, RunningOutOfTimeIsADefeat) {
  zn_Mission& mission = StartMission();
  // One enemy is left alive, so the time limit alone decides the match.
  counters_.deaths.Raise(4);
  Seconds(61.0f, 0.25f);  // mission 1 lasts 60 s
  EXPECT_TRUE(Finished());
  // At time-out the match clock finishes the round while the mission's own isFinish stays false.
  // Code that needs to know whether the match is over must therefore ask the clock, not this flag.
  EXPECT_FALSE(mission.isFinish);
  EXPECT_FALSE(zn_GameManager::Instance()->isLocalPlayerWinner());
  EXPECT_TRUE(MissionManager::GetCompleteMissions(2).empty());
}

TEST_F(MissionTest, AMissionWithoutItsContainerOrStartPointsIsRefused) {
  Services(GameMode::MS);
  Source::Scripts::Maps::MapData map;
  // The container exists but its single point waits for a threshold, so no bot could open the
  // mission.
  map.missionContainers[1].spawnPoints.resize(1);
  map.missionContainers[1].spawnPoints[0].isThreshold = true;
  auto& spawns = services_->AddComponent<MissionSpawnPointsManager>();
  spawns.Init(map);
  auto& mission = AddLogic<zn_Mission>();
  EXPECT_FALSE(mission.Prepare(spawns, 0, counters_.deaths, counters_.alive)) << "no container for mission 0";
  EXPECT_FALSE(mission.Prepare(spawns, 1, counters_.deaths, counters_.alive)) << "only a threshold point";
}

TEST_F(ModeLogicTest, OnlyTheRoomsModeRegisters) {
  // All three logics are added to one object; the room's mode decides which of them registers, so
  // the others take no part in the match.
  Services(GameMode::TDM, Team::Team1);
  EXPECT_FALSE(AddLogic<zn_FreeForAll>().IsRegistered());
  EXPECT_FALSE(AddLogic<zn_Mission>().IsRegistered());
  EXPECT_TRUE(AddLogic<zn_TeamDeathMatch>().IsRegistered());
}

TEST_F(ModeLogicTest, TheFreeForAllEndsAtItsGoalAndTheBestBotWinsTies) {
  struct Case {
    const char* what;
    int playerKills, botKills;  // the bot's kills come first
    bool finished, won;
  };
  // The goal is 5, so 4 kills on each side end nothing. In the last row both sides are given 5,
  // but the bot's come first and level kills go to the bot, so the player loses.
  const Case cases[] = {
      {"short of the goal", 4, 4, false, false},
      {"the bot reaches the goal first", 3, kFfaGoal, true, false},
      {"the player reaches the goal", kFfaGoal, 2, true, true},
      {"the player reaches it level with the bot", kFfaGoal, kFfaGoal, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Services(GameMode::FFA);
    auto& logic = AddLogic<zn_FreeForAll>();
    ASSERT_TRUE(logic.IsRegistered());
    Engine::Event<int, bool> alive;
    Engine::Event<int> deaths;
    auto stats = std::make_shared<BotsStatsController>(50, alive, deaths);
    // The logic compares the player with the best bot, which it can find only through these
    // statistics.
    logic.BindBotStats(stats);
    auto bot = std::make_shared<RoomMember>();
    bot->Id = 7;
    stats->OnSpawned(bot, true);
    Play();
    for (int i = 0; i < c.botKills; ++i) {
      // A bot's kill takes two steps: the record goes up first, then the room's point is reported,
      // so the statistics are already current when the logic looks at the goal.
      stats->OnKilled(7);
      zn_GameManager::Instance()->SetPoint(1, GameMode::FFA, Team::All);
    }
    // Stops as soon as the match has finished, since later kills must not alter a decided result.
    for (int i = 0; i < c.playerKills && !Finished(); ++i) zn_Extensions::PostKill(1);
    EXPECT_EQ(Finished(), c.finished);
    EXPECT_EQ(logic.isLocalPlayerWinner(), c.won);
    // Every case builds its own services, so the old set is destroyed and a frame is run before
    // the next case creates another.
    Engine::Destroy(*services_);
    Frames(1);
  }
}

TEST_F(ModeLogicTest, TheTeamFightCountsTeamScoresAndATieIsADefeat) {
  struct Case {
    const char* what;
    Team playerTeam;
    int team1Kills, team2Kills;
    bool finished, won;
  };
  // The winner is a running comparison that does not wait for the end: at 3 to 2 the player's team
  // already counts as winning while the match goes on, and at 3 to 3 it does not. The last row, 1
  // to 4, is a win because the player is on the second team.
  const Case cases[] = {
      {"the player's team reaches the goal", Team::Team1, kTdmGoal, 1, true, true},
      {"the other team reaches the goal", Team::Team1, 2, kTdmGoal, true, false},
      {"level short of the goal", Team::Team1, 3, 3, false, false},
      {"ahead short of the goal", Team::Team1, 3, 2, false, true},
      {"on the second team", Team::Team2, 1, kTdmGoal, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zn_GameManager& manager = Services(GameMode::TDM, c.playerTeam);
    auto& logic = AddLogic<zn_TeamDeathMatch>();
    ASSERT_TRUE(logic.IsRegistered());
    Play();
    for (int i = 0; i < c.team1Kills; ++i) manager.SetPoint(1, GameMode::TDM, Team::Team1);
    for (int i = 0; i < c.team2Kills; ++i) manager.SetPoint(1, GameMode::TDM, Team::Team2);
    EXPECT_EQ(Finished(), c.finished);
    EXPECT_EQ(logic.isLocalPlayerWinner(), c.won);
    EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team1), std::min(c.team1Kills, kTdmGoal));
    Engine::Destroy(*services_);
    Frames(1);
  }
}

TEST_F(ModeLogicTest, ATeamFightTiedWhenTimeRunsOutIsADefeat) {
  zn_GameManager& manager = Services(GameMode::TDM, Team::Team1);
  AddLogic<zn_TeamDeathMatch>();
  Play();
  // One point each, below the goal of 4, so the match can end only by the clock.
  manager.SetPoint(1, GameMode::TDM, Team::Team1);
  manager.SetPoint(1, GameMode::TDM, Team::Team2);
  int wins = 0;
  auto sub = zn_EventHandler::OnWinRound().Subscribe([&] { ++wins; });
  // The fixture sets a match of 300 s; this goes one second past it.
  Seconds(301.0f, 0.25f);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(manager.isLocalPlayerWinner());
}

// Needs no match services: the controller works from the two events and the members it is handed.
TEST(BotsStats, KillsDeathsAndScoreFollowTheMemberAcrossRespawns) {
  Engine::Event<int, bool> alive;
  Engine::Event<int> deaths;
  std::vector<std::pair<int, bool>> aliveSeen;
  std::vector<int> deathsSeen;
  auto a = alive.Subscribe([&](int n, bool onStart) { aliveSeen.emplace_back(n, onStart); });
  auto d = deaths.Subscribe([&](int n) { deathsSeen.push_back(n); });
  // The first argument is the score for one kill, so a bot with a single kill shows a score of 50
  // below.
  BotsStatsController stats(50, alive, deaths);
  auto first = std::make_shared<RoomMember>();
  first->Id = 1;
  auto second = std::make_shared<RoomMember>();
  second->Id = 2;

  stats.OnSpawned(first, true);
  stats.OnSpawned(second, true);
  stats.OnKilled(2);
  stats.OnKilled(99);  // not a bot of this population
  stats.OnDied(*first);
  stats.OnSpawned(first, false);  // the respawn keeps the record
  stats.OnKilled(1);

  // Two first spawns give 1 and 2 with the flag set, the death brings the count to 1, and the
  // respawn restores 2 with the flag clear. Kills raise neither event.
  EXPECT_EQ(aliveSeen, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {1, false}, {2, false}}));
  EXPECT_EQ(deathsSeen, (std::vector<int>{1}));
  ASSERT_EQ(stats.Stats().size(), 2u);
  EXPECT_EQ(stats.Find(1)->Kills, 1);
  EXPECT_EQ(stats.Find(1)->Deaths, 1);
  EXPECT_EQ(stats.Find(1)->Score, 50);
  EXPECT_EQ(stats.Find(2)->Kills, 1);
  EXPECT_EQ(stats.Find(2)->Score, 50);
  // Equal kills: the later entry leads.
  EXPECT_EQ(stats.GetKillsLeader()->RoomMember, second);
  // Takes the first bot to two kills against one, so it leads outright and the tie rule no longer
  // applies.
  stats.OnKilled(1);
  EXPECT_EQ(stats.GetKillsLeader()->RoomMember, first);
  EXPECT_EQ(stats.aliveCounter(), 2);
  EXPECT_EQ(stats.deathsCounter(), 1);
}

}  // namespace
