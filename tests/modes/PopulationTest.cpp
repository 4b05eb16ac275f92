// The bot populations: how many bots of which side come when, their names and ids, the respawn
// queue, the end of the match, kill credit, and the mission's waves with its end at the last death.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bots/BotTargetController.h"
#include "catalogue/GameTexts.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "modes/CommandModeBotsManager.h"
#include "modes/MissionBotsManager.h"
#include "modes/ModesFixture.h"
#include "modes/SingleModeBotsManager.h"
#include "modes/SpawnPointsManager.h"
#include "modes/zn_FreeForAll.h"
#include "modes/zn_Mission.h"
#include "modes/zn_TeamDeathMatch.h"
#include "progression/MissionManager.h"

namespace {

using namespace Source::Scripts::AI;
using Source::Scripts::Maps::MapData;
using Source::Scripts::Maps::MissionSpawnPointData;
using Source::Scripts::Maps::SpawnPointData;
using Source::Scripts::Modes::MissionSpawnPointsManager;
using Source::Scripts::Modes::SpawnPointsManager;

SpawnPointData At(float x, float z = 0.0f) { return {{x, 0.0f, z}, 0.0f}; }

// A map whose positions tell which list they came from: team points lie at x = -20 or 20 with z
// equal to their index, 0 to 5, and common points lie at z = 10.
MapData Arena() {
  MapData map;
  for (int i = 0; i < 6; ++i) {
    map.teamOnePoints.push_back(At(-20, static_cast<float>(i)));
    map.teamTwoPoints.push_back(At(20, static_cast<float>(i)));
  }
  for (int i = 0; i < 12; ++i) map.commonPoints.push_back(At(static_cast<float>(i), 10));
  return map;
}

// Builds complete populations over the offline services. The helpers run in a fixed order:
// services, spawn points, mode logic, bots manager, then Play, because each step uses the ones
// before it.
class PopulationTest : public Testing::ModesFixture {
 protected:
  SpawnPointsManager& Points(const MapData& map = Arena()) {
    auto& points = Add<SpawnPointsManager>();
    points.Init(map);
    return points;
  }
  SingleModeBotsManager& FreeForAll() {
    Services(GameMode::FFA);
    auto& points = Points();
    auto& logic = Add<zn_FreeForAll>();
    auto& bots = Add<SingleModeBotsManager>();
    bots.Setup(points, BareBots());
    // The logic must judge the same records that the population updates, so it is given the
    // manager's own controller before play begins.
    logic.BindBotStats(bots.StatsController());
    Play();
    return bots;
  }
  // No statistics are bound here: a team fight is decided by the room's team scores, not by the
  // best bot.
  CommandModeBotsManager& TeamFight() {
    Services(GameMode::TDM, Team::Team1);
    auto& points = Points();
    Add<zn_TeamDeathMatch>();
    auto& bots = Add<CommandModeBotsManager>();
    bots.Setup(points, BareBots());
    Play();
    return bots;
  }
  static void Kill(BotController& bot) { bot.Die(); }
};

TEST_F(PopulationTest, TheFreeForAllBringsNineBotsOfTheirOwnAfterFiveSeconds) {
  auto& bots = FreeForAll();
  // The data for all nine bots is drawn up at setup; the bots themselves come later.
  EXPECT_EQ(bots.InitData().size(), 9u);
  // 4.9 s and then 5.1 s lie on either side of the 5 s delay, which pins it without relying on an
  // exact frame.
  Seconds(4.9f);
  EXPECT_TRUE(bots.Bots().empty());
  Seconds(0.2f);
  const auto living = bots.Bots();
  ASSERT_EQ(living.size(), 9u);
  std::set<std::string> names;
  std::set<int> ids;
  for (const BotController* bot : living) {
    const RoomMember& member = *bot->Member();
    // In a free-for-all a bot belongs to no team, so it is nobody's ally.
    EXPECT_EQ(member.Team, static_cast<int>(Team::None));
    EXPECT_FALSE(member.IsPlayerAlly);
    EXPECT_TRUE(member.IsBot);
    EXPECT_TRUE(member.IsAlive);
    EXPECT_NE(member.Id, zn_GameManager::LocalPlayerViewID());
    EXPECT_NE(zn_GameManager::Instance()->GetKorvexPlayer(member.Name), nullptr);
    // Common points lie at z = 10 and team points at 5 or less, so 9.9 tells them apart and allows
    // for rounding.
    EXPECT_GE(bot->transform().Position().z, 9.9f) << "a common point";
    names.insert(member.Name);
    ids.insert(member.Id);
  }
  EXPECT_EQ(names.size(), 9u);
  EXPECT_EQ(ids.size(), 9u);
  EXPECT_EQ(bots.StatsController()->aliveCounter(), 9);
  EXPECT_EQ(bots.Members().RoomMembers().size(), 10u) << "the player and nine bots";
  EXPECT_EQ(zn_GameManager::Instance()->BotsManager.Get(), &bots);
}

TEST_F(PopulationTest, TheTeamFightPutsFourAlliesWithThePlayerAgainstFive) {
  auto& bots = TeamFight();
  Seconds(5.1f);
  int allies = 0, enemies = 0;
  std::vector<float> allyRows;
  for (const BotController* bot : bots.Bots()) {
    const RoomMember& member = *bot->Member();
    if (member.Team == static_cast<int>(Team::Team1)) {
      ++allies;
      EXPECT_TRUE(member.IsPlayerAlly);
      // Arena gives team point i the position z = i, so the row is the index of the point used.
      allyRows.push_back(bot->transform().Position().z);
    } else {
      ++enemies;
      EXPECT_EQ(member.Team, static_cast<int>(Team::Team2));
      EXPECT_FALSE(member.IsPlayerAlly);
    }
  }
  EXPECT_EQ(allies, 4);
  EXPECT_EQ(enemies, 5);
  // Team points in turn, from the second.
  EXPECT_EQ(allyRows, (std::vector<float>{1, 2, 3, 4}));
}

TEST(TeamSizes, AlliesAndEnemiesByCapacity) {
  struct Case {
    int capacity, allies, enemies;
  };
  // Each side gets half the capacity, rounded down, and the player takes one of the allied places.
  // For 10 that is 5 - 1 = 4 allies and 5 enemies; for 3 it is 1 - 1 = 0 allies and 1 enemy.
  for (const Case c : {Case{10, 4, 5}, Case{4, 1, 2}, Case{3, 0, 1}, Case{2, 0, 1}, Case{6, 2, 3}}) {
    EXPECT_EQ(CommandModeBotsManager::AllyCount(c.capacity), c.allies) << c.capacity;
    EXPECT_EQ(CommandModeBotsManager::EnemyCount(c.capacity), c.enemies) << c.capacity;
  }
}

TEST_F(PopulationTest, TheDeadComeBackOldestFirstEachAfterItsOwnWait) {
  auto& bots = FreeForAll();
  Seconds(5.1f);
  // This is a copy of the list, so its indices stay valid while the deaths below take bots out of
  // the manager's own list.
  auto living = bots.Bots();
  Engine::Ref<BotController> first = *living[2], second = *living[5];
  const RoomMemberPtr firstMember = first->Member(), secondMember = second->Member();
  const float firstHealth = first->InitData().TierData.Health;
  Kill(*first);
  // The deaths are a second apart, so the two waits of 5 s end at different moments and a shared
  // timer would show.
  Seconds(1.0f);
  Kill(*second);
  EXPECT_EQ(bots.Bots().size(), 7u);
  ASSERT_EQ(bots.Dead().size(), 2u);
  EXPECT_EQ(bots.Dead().front().BotController.Get(), first.Get());
  EXPECT_FALSE(firstMember->IsAlive);
  EXPECT_FALSE(zn_GameManager::Instance()->GetKorvexPlayer(firstMember->Name)->isAlive);

  Seconds(3.9f);  // 4.9 s after the first death
  EXPECT_EQ(bots.Bots().size(), 7u);
  // Now 5.1 s after the first death but only 4.1 s after the second, so one bot returns and the
  // other stays in the queue.
  Seconds(0.2f);
  EXPECT_EQ(bots.Bots().size(), 8u);
  // A bot that returns is added at the end of the living list, so it does not get its old index
  // back.
  const BotController* back = bots.Bots().back();
  EXPECT_EQ(back, first.Get()) << "the dead bot's own object comes back";
  EXPECT_FALSE(back->IsDead());
  EXPECT_TRUE(back->Enabled());
  EXPECT_TRUE(second->IsDead());
  EXPECT_EQ(back->Member(), firstMember);
  EXPECT_TRUE(firstMember->IsAlive);
  // The tier is kept from the first life; a newly drawn one could have a different health.
  EXPECT_FLOAT_EQ(back->InitData().TierData.Health, firstHealth);
  // Brings the second bot to 5.1 s after its own death.
  Seconds(1.0f);
  EXPECT_EQ(bots.Bots().size(), 9u);
  EXPECT_EQ(bots.Bots().back()->Member(), secondMember);
  // Statistics survive the respawn.
  EXPECT_EQ(bots.StatsController()->Find(firstMember->Id)->Deaths, 1);
  // Still nine records, one per member: a respawn continues the old record and adds none.
  EXPECT_EQ(bots.StatsController()->Stats().size(), 9u);
  EXPECT_EQ(bots.StatsController()->deathsCounter(), 2);
  EXPECT_EQ(bots.StatsController()->aliveCounter(), 9);
  // The second life's death is followed once, as a new bot's would be.
  Kill(*first);
  EXPECT_EQ(bots.Bots().size(), 8u);
  ASSERT_EQ(bots.Dead().size(), 1u);
  EXPECT_EQ(bots.StatsController()->Find(firstMember->Id)->Deaths, 2);
  // The counter covers the whole population: two earlier deaths and this one. A death handler
  // attached twice on respawn would push it higher.
  EXPECT_EQ(bots.StatsController()->deathsCounter(), 3);
}

TEST_F(PopulationTest, NobodyComesBackOnceTheMatchHasEnded) {
  auto& bots = FreeForAll();
  Seconds(5.1f);
  Kill(*bots.Bots()[0]);
  // Finishing the round empties the queue at once, without waiting for the next respawn to fall
  // due.
  zn_MatchTimeManager::Instance()->FinishRound();
  EXPECT_TRUE(bots.Dead().empty());
  // Longer than the 5 s respawn time, so the dead bot would have been back by now if it were still
  // queued.
  Seconds(6.0f);
  EXPECT_EQ(bots.Bots().size(), 8u);
}

TEST_F(PopulationTest, BotsShareNamesOnceTheListRunsShort) {
  GameTexts texts;
  texts.RandomNames = {"Ada", "Bo"};
  // The texts must be replaced before the population is set up, because that is when the names are
  // drawn.
  GameTexts::Override(texts);
  auto& bots = FreeForAll();
  Seconds(5.1f);
  std::multiset<std::string> names;
  for (const BotController* bot : bots.Bots()) names.insert(bot->Member()->Name);
  EXPECT_EQ(names.size(), 9u);
  // Both names are used up before either is repeated, so each occurs at least once among the nine
  // bots, whatever the draw.
  EXPECT_GE(names.count("Ada"), 1u);
  EXPECT_GE(names.count("Bo"), 1u);
  EXPECT_EQ(names.count("Ada") + names.count("Bo"), 9u);
}

TEST(BotNamesDraw, NoRepeatWhileNamesAreLeft) {
  BotNames names({"A", "B", "C"});
  std::set<std::string> given;
  for (int i = 0; i < 3; ++i) given.insert(names.Next());
  EXPECT_EQ(given, (std::set<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(given.contains(names.Next())) << "a fourth shares a name";
  // An empty list still gives a name, the fallback, so a bot is never left without one.
  EXPECT_EQ(BotNames({}).Next(), BotNames::kFallbackName);
}

TEST_F(PopulationTest, ABotsKillCountsForItsStatsAndItsTeam) {
  auto& bots = TeamFight();
  Seconds(5.1f);
  const BotController* enemy = nullptr;
  const BotController* ally = nullptr;
  // The conditional picks which pointer to assign, so the loop ends with the last ally and the
  // last enemy it met.
  for (const BotController* bot : bots.Bots()) (bot->Member()->IsPlayerAlly ? ally : enemy) = bot;
  ASSERT_TRUE(enemy && ally);
  // A kill can be credited by id or by name, and both reach the same record, giving the enemy two
  // kills. The unknown name at the end must change nothing.
  bots.SetBotKill(enemy->Member()->Id);
  bots.SetBotKill(enemy->Member()->Name);
  bots.SetBotKill(ally->Member()->Id);
  bots.SetBotKill("nobody");
  const BotStats* stats = bots.StatsController()->Find(enemy->Member()->Id);
  EXPECT_EQ(stats->Kills, 2);
  EXPECT_EQ(stats->Score, 2 * zn_GameData::InstanceOrDefaults().ScoreReward.ScorePerKill);
  // The same calls also raise the team scores: two for the enemy's team and one for the ally's.
  EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team2), 2);
  EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team1), 1);
}

TEST_F(PopulationTest, AFreeForAllBotReachingTheGoalEndsTheMatchAsADefeat) {
  auto& bots = FreeForAll();
  Seconds(5.1f);
  const int killer = bots.Bots()[3]->Member()->Id;
  // A single bot makes all five kills, which is the goal; the same number spread over several bots
  // would leave every one of them short of it.
  for (int i = 0; i < Testing::kFfaGoal; ++i) bots.SetBotKill(killer);
  EXPECT_TRUE(Finished());
  EXPECT_FALSE(zn_GameManager::Instance()->isLocalPlayerWinner());
}

TEST_F(PopulationTest, ThePlayersDeathDropsItAsATarget) {
  auto& bots = FreeForAll();
  Seconds(5.1f);
  BotController& hunter = *bots.Bots()[0];
  hunter.TargetController()->SetTarget(zn_GameManager::Instance()->PlayerRoomMember);
  ASSERT_TRUE(hunter.TargetController()->TargetExists());
  // Raises the death event directly: the population listens to it and clears the player as a
  // target.
  zn_EventHandler::PlayerLocalDeathEvent();
  EXPECT_FALSE(hunter.TargetController()->TargetExists());
}

// Mission points differ only in x, tier and threshold; the type stays ShotgunOne, so the tests can
// check that the map's tier type is carried over to the bot.
MissionSpawnPointData MissionPoint(float x, int tier, bool threshold = false, int value = 0) {
  MissionSpawnPointData p;
  p.point = At(x, 30);
  p.tierNumber = tier;
  p.tierType = Source::Scripts::Maps::TierType::ShotgunOne;
  p.behaviourType = Source::Scripts::Maps::BehaviourType::Patrol;
  p.isThreshold = threshold;
  p.threshold = value;
  return p;
}

class MissionPopulationTest : public PopulationTest {
 protected:
  // Mission 1: three start points and two threshold points (below 2 and below 1 alive).
  MissionBotsManager& Mission(bool valiant = false) {
    Services(GameMode::MS);
    MapData map;
    // Only mission 1 has a container. Its start points have tiers 0, 1 and 1, which the health
    // test relies on.
    map.missionContainers[1].spawnPoints = {MissionPoint(1, 0), MissionPoint(2, 1), MissionPoint(3, 1),
                                            MissionPoint(4, 1, true, 2), MissionPoint(5, 1, true, 1)};
    auto& points = Add<MissionSpawnPointsManager>();
    points.Init(map);
    mission_ = &Add<zn_Mission>();
    auto& bots = Add<MissionBotsManager>();
    // The mission takes its counters from the bots manager, so the manager is added first.
    // Preparing before Setup connects the mission before any bot can be counted.
    EXPECT_TRUE(mission_->Prepare(points, 1, bots.Events().DeathsCounterChanged, bots.Events().AliveCounterChanged));
    bots.Setup(points, valiant, BareBots());
    Play();
    return bots;
  }
  zn_Mission* mission_ = nullptr;
};

TEST_F(MissionPopulationTest, WavesFollowTheThresholdsAndTheLastDeathWinsTheMission) {
  auto& bots = Mission();
  // The first wave of a mission comes after 4 s, a second sooner than the bots of the other modes.
  Seconds(3.9f);
  EXPECT_TRUE(bots.Bots().empty());
  Seconds(0.2f);
  ASSERT_EQ(bots.Bots().size(), 3u) << "one bot per start point, none at the threshold points yet";
  for (const BotController* bot : bots.Bots()) EXPECT_EQ(bot->Member()->Team, static_cast<int>(Team::None));

  struct Step {
    int alive;  // after the death and any wave it calls
    bool finished;
  };
  const Step steps[] = {
      {2, false},  // 2 alive: below no threshold
      {2, false},  // 1 alive, below 2: the first threshold point's bot comes
      {1, false},  // that point is done
      {1, false},  // 0 alive, below 1: the second point's bot comes
      {0, true},   // the fifth death: every point of the container has had its bot die
  };
  int deaths = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(deaths);
    ASSERT_FALSE(bots.Bots().empty());
    Kill(*bots.Bots().front());
    ++deaths;
    // No time passes between the death and this check, so a wave called by a threshold must come
    // within the same call.
    EXPECT_EQ(static_cast<int>(bots.Bots().size()), step.alive);
    EXPECT_EQ(Finished(), step.finished);
  }
  EXPECT_EQ(deaths, 5);
  EXPECT_TRUE(mission_->isWin);
  EXPECT_TRUE(Source::Scripts::Missions::MissionManager::IsCompleted(2, 1));
  // Bodies go after the respawn time, though the match has ended.
  EXPECT_NE(services_->world().FindObjectOfType<BotController>(), nullptr);
  Seconds(5.1f);
  EXPECT_EQ(services_->world().FindObjectOfType<BotController>(), nullptr);
}

// The start points have tiers 0, 1 and 1, giving 100, 110 and 110 health in the plain form. The
// valiant form raises them to tiers 2, 3 and 3, giving 120, 130 and 130.
TEST_F(MissionPopulationTest, EachPointGivesItsTierRaisedInTheValiantForm) {
  for (bool valiant : {false, true}) {
    auto& bots = Mission(valiant);
    Seconds(4.1f);
    std::vector<float> health;
    for (const BotController* bot : bots.Bots()) {
      health.push_back(bot->InitData().TierData.Health);
      EXPECT_EQ(bot->InitData().TierData.Type, BotTierType::ShotgunOne);
    }
    // Tier n has 100 + 10 n health; the valiant increment is 2, and the table stops at tier 3.
    EXPECT_EQ(health, valiant ? (std::vector<float>{120, 130, 130}) : (std::vector<float>{100, 110, 110}));
    // Both forms run in one test, so the first population is removed before the second is built.
    Engine::Destroy(*services_);
    Frames(1);
  }
}

}  // namespace
