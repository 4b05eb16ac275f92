/*
 * Checks the daily tasks from generation to payout: three tasks of different kinds, their progress
 * from match events and coin income, the one-time reward, and the replacement of claimed tasks on
 * a later day. The task list is stored as text under "DTK", and many tests write that text before
 * the handler is first used, so they start from known tasks. Events and claims change the list in
 * the handler and save it back, which several tests confirm by comparing the stored text.
 */
#include <set>

#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "match/zn_EventHandler.h"
#include "platform/core/Log.h"
#include "localization/LocalizationController.h"
#include "progression/DailyTasksHandler.h"
#include "progression/ProgressionFixture.h"
#include "support/AnalyticsRecorder.h"

namespace {

using namespace Source::Scripts::DailyTasks;
using Source::Scripts::Inventory::Currency;

class DailyTasksTest : public Testing::ProgressionFixture {
 protected:
  static DailyTasksHandler& Tasks() { return DailyTasksHandler::Instance(); }
  static const DailyTaskItem& Task(std::size_t i) { return Tasks().CurrentTasks()[i]; }
  static std::set<DailyTaskType> Kinds() {
    std::set<DailyTaskType> kinds;
    for (const auto& t : Tasks().CurrentTasks()) kinds.insert(t.type);
    return kinds;
  }
  // Templates 4 (coins 100/200), 1 (kills 0/10) and 2 (grenade kills 0/3).
  static void StoreCoinsKillsGrenades(const char* coinsProgress = "100", const char* finished = "False") {
    // One task per line: template id, kind, progress, target, finished. The reward is not stored;
    // it comes from the template with that id. The text has to be written before the handler loads
    // it.
    SetString("DTK", std::string("4;4;") + coinsProgress + ";200;" + finished + "\n1;2;0;10;False\n2;1;0;3;False\n");
  }
};

TEST_F(DailyTasksTest, FirstUseGeneratesThreeKindsAndSavesThem) {
  ASSERT_EQ(Tasks().CurrentTasks().size(), 3u);
  EXPECT_EQ(Kinds().size(), 3u);
  EXPECT_EQ(GetString("DTK"), SerializeTasks(Tasks().CurrentTasks()));
  for (const auto& t : Tasks().CurrentTasks()) {
    EXPECT_EQ(t.Progress, 0);
    EXPECT_FALSE(t.IsFinished);
    EXPECT_EQ(t.reward, tasks_.allTasks[static_cast<std::size_t>(t.id)].reward);
  }
}

TEST_F(DailyTasksTest, StoredTasksReadBackWithTheirTemplatesReward) {
  StoreCoinsKillsGrenades("150");
  EXPECT_EQ(Task(0).Progress, 150);
  EXPECT_EQ(Task(0).maxProgress, 200);
  EXPECT_EQ(Task(0).reward, (RewardItem{ItemType::Coins, 0, 50}));
  EXPECT_EQ(Task(1).type, DailyTaskType::EnemiesKilled);
  EXPECT_EQ(GetString("DTK"), "4;4;150;200;False\n1;2;0;10;False\n2;1;0;3;False\n");
}

TEST_F(DailyTasksTest, MatchEventsAdvanceTheirKinds) {
  StoreCoinsKillsGrenades();
  // Brings the handler up so that it is listening before the events are raised.
  Tasks();
  zn_EventHandler::FireLocalKillEvent({"Player", "Bot_3", "Weapon_4", false});
  zn_EventHandler::FireLocalKillEvent({"Player", "Bot_1", "Grenade", false});
  zn_EventHandler::OnRoundEnd().Raise();  // no play-matches task: nothing to advance, still saved
  EXPECT_EQ(Task(1).Progress, 2);
  EXPECT_EQ(Task(2).Progress, 1);
  EXPECT_EQ(GetString("DTK"), "4;4;100;200;False\n1;2;2;10;False\n2;1;1;3;False\n");
}

TEST_F(DailyTasksTest, GrenadeAndLauncherKillsAreKnownByTheWeaponsType) {
  weapons_.allWeapons[12].Type = GunType::Grenade;  // the launcher (19) is one already
  InstallCatalogue();
  struct Case {
    const char* killMethod;
    int grenadeKills;
  };
  // The weapon's type decides, so weapon 12 counts once its type was changed above. A cause that
  // is no weapon, such as [Burn], is still a kill, and the plain name Grenade counts on its own.
  for (const Case& c : {Case{"Weapon_12", 1}, Case{"Weapon_19", 1}, Case{"Weapon_8", 0}, Case{"[Burn]", 0},
                        Case{"Grenade", 1}}) {
    SCOPED_TRACE(c.killMethod);
    StoreCoinsKillsGrenades();
    Restart();
    Tasks();
    zn_EventHandler::FireLocalKillEvent({"Player", "Bot_1", c.killMethod, false});
    EXPECT_EQ(Task(1).Progress, 1) << "every kill counts as a kill";
    EXPECT_EQ(Task(2).Progress, c.grenadeKills);
  }
}

TEST_F(DailyTasksTest, RoundEndAndWinCountTheirTasks) {
  // Template 0 is the win task at 0 of 2 and template 3 the play task at 2 of 3. The first round
  // end completes play, the win takes the other to 1, and the second round end finds play full, so
  // its completion is reported once.
  SetString("DTK", "0;0;0;2;False\n3;3;2;3;False\n1;2;0;10;False\n");
  Testing::AnalyticsRecorder analytics;
  Tasks();
  zn_EventHandler::OnRoundEnd().Raise();
  zn_EventHandler::OnWinRound().Raise();
  zn_EventHandler::OnRoundEnd().Raise();  // complete already: takes no more
  EXPECT_EQ(Task(0).Progress, 1);
  EXPECT_EQ(Task(1).Progress, 3);
  EXPECT_TRUE(Task(1).IsCanEnd());
  EXPECT_EQ(analytics.Count("DailyTaskComplete", R"({"TaskType":"EndMatch"})"), 1u);
}

TEST_F(DailyTasksTest, CoinIncomeCountsAndSpendingDoesNot) {
  StoreCoinsKillsGrenades();
  Tasks();
  Currency::AddCurrency(250);
  // 100 + 250 would be 350; progress stops at the target of 200.
  EXPECT_EQ(Task(0).Progress, 200);
  Currency::RemoveCurrency(500);
  EXPECT_EQ(Task(0).Progress, 200);
}

TEST_F(DailyTasksTest, LoadingTheBalanceIsNoIncome) {
  // Stored before the balance is first read, so loading takes it from nothing to 5000. That jump
  // must not pass for earnings.
  Engine::PlayerPrefs::SetInt("C", 5000);
  StoreCoinsKillsGrenades();
  Tasks();
  EXPECT_EQ(Currency::Balance(), 5000);
  EXPECT_EQ(Task(0).Progress, 100);
}

TEST_F(DailyTasksTest, ClaimingPaysOnce) {
  StoreCoinsKillsGrenades("200");
  const int coins = Currency::Balance();
  EXPECT_FALSE(Tasks().GetReward(1));  // not complete
  EXPECT_TRUE(Tasks().GetReward(0));
  EXPECT_FALSE(Tasks().GetReward(0));  // a second tap
  EXPECT_EQ(Currency::Balance(), coins + 50);
  EXPECT_TRUE(Task(0).IsFinished);
  EXPECT_EQ(GetInt("TEDK"), clock_->UtcNow().DayOfYear());
  EXPECT_EQ(GetString("DTK"), "4;4;200;200;True\n1;2;0;10;False\n2;1;0;3;False\n");
}

TEST_F(DailyTasksTest, ClaimedTasksAreReplacedOnALaterDayAcrossTheTurnOfTheYear) {
  struct Case {
    int claimMonth, claimDay, laterYearOffset, laterMonth, laterDay;
    bool replaced;
  };
  // 31 December is day 365 of 2025 and the day after is day 1, so a check for a larger day number
  // would keep the claimed task. A new day is enough, not a full 24 hours: 15 March at 8:00 is 23
  // hours after the claim.
  for (const Case& c : {Case{3, 14, 0, 3, 14, false}, Case{3, 14, 0, 3, 15, true}, Case{12, 31, 1, 1, 1, true},
                        Case{12, 31, 1, 1, 2, true}, Case{2, 1, 0, 8, 20, true}}) {
    SCOPED_TRACE(c.claimMonth * 100 + c.claimDay);
    SetNow(2025, c.claimMonth, c.claimDay, 9);
    FreshStart();
    StoreCoinsKillsGrenades("200");
    ASSERT_TRUE(Tasks().GetReward(0));
    zn_EventHandler::FireLocalKillEvent({"Player", "Bot", "Weapon_1", false});

    SetNow(2025 + c.laterYearOffset, c.laterMonth, c.laterDay, 8);
    Restart();
    EXPECT_EQ(!Task(0).IsFinished, c.replaced);
    EXPECT_EQ(Task(1).Progress, 1);  // the unfinished task keeps its progress
    EXPECT_EQ(Task(2).id, 2);
    if (c.replaced) {
      // Never the kind of one of the two other tasks.
      EXPECT_NE(Task(0).type, DailyTaskType::EnemiesKilled);
      EXPECT_NE(Task(0).type, DailyTaskType::EnemiesKilledGrenade);
      EXPECT_EQ(Task(0).Progress, 0);
    }
  }
}

TEST_F(DailyTasksTest, ReplacedTaskNeverTakesTheKindOfTheOtherTwo) {
  StoreCoinsKillsGrenades();
  std::set<DailyTaskType> seen;
  // Enough rounds to see each allowed kind: if three kinds come up evenly, the chance that one is
  // missing after 60 draws is below one in a billion.
  for (int i = 0; i < 60; ++i) {
    Tasks().ChangeTask(1);
    EXPECT_NE(Task(1).type, DailyTaskType::GetCurrency);
    EXPECT_NE(Task(1).type, DailyTaskType::EnemiesKilledGrenade);
    seen.insert(Task(1).type);
  }
  // Its own former kind is allowed.
  EXPECT_TRUE(seen.count(DailyTaskType::EnemiesKilled));
  EXPECT_EQ(seen.size(), 3u);  // win, kill, play
}

TEST_F(DailyTasksTest, DamagedStoredTasksAreSkippedAndToppedUp) {
  // The first line is good. The others fail on a progress that is no number, on the id 99 and on
  // the kind 9, which gives the three messages; new tasks of other kinds fill the list up to
  // three.
  SetString("DTK", "4;4;120;200;False\n1;2;zero;10;False\n99;2;0;10;False\n2;9;0;3;False\n");
  Engine::LogCapture log;
  ASSERT_EQ(Tasks().CurrentTasks().size(), 3u);
  EXPECT_EQ(Task(0).Progress, 120);
  EXPECT_EQ(Kinds().size(), 3u);
  EXPECT_EQ(log.Count("cannot read the task"), 3u);
}

TEST_F(DailyTasksTest, MissingTemplatesKeepTheStoredTasks) {
  StoreCoinsKillsGrenades("150");
  tasks_.allTasks.clear();  // a run whose template catalogue did not load
  InstallCatalogue();
  Engine::LogCapture log;
  EXPECT_TRUE(Tasks().GetCurrentTasks().empty());
  // With no templates loaded, neither this kill nor the coins may save the empty list over the
  // stored tasks.
  zn_EventHandler::FireLocalKillEvent({"Player", "Bot", "Grenade", false});
  Currency::AddCurrency(100);
  EXPECT_TRUE(log.Contains("there are no task templates"));
  EXPECT_EQ(GetString("DTK"), "4;4;150;200;False\n1;2;0;10;False\n2;1;0;3;False\n");
}

TEST_F(DailyTasksTest, TooFewKindsInTheCatalogueDoNotHang) {
  tasks_.allTasks.resize(2);  // two kinds only
  InstallCatalogue();
  Engine::LogCapture log;
  // With two kinds in use no third can be found; the search has to give up and leave a list of
  // two.
  EXPECT_EQ(Tasks().CurrentTasks().size(), 2u);
  EXPECT_TRUE(log.Contains("no task of a kind not in use"));
}

TEST_F(DailyTasksTest, DescriptionNamesTheKindAndTheTarget) {
  Tavrin::Localization::LocalizationController::Language().SetValue("English");
  struct Case {
    DailyTaskType type;
    int target;
    const char* text;
  };
  for (const Case& c : {Case{DailyTaskType::EnemiesKilled, 10, "Kill 10 enemies"},
                        Case{DailyTaskType::EnemiesKilledGrenade, 3, "Kill 3 enemies with grenades"},
                        Case{DailyTaskType::GetCurrency, 500, "Earn 500 coins"}}) {
    SCOPED_TRACE(c.text);
    DailyTaskItem task;
    task.type = c.type;
    task.maxProgress = c.target;
    EXPECT_EQ(GetDescription(task), c.text);
  }
  for (const auto& [kind, key] : ::DailyTasks::DailyTasksData::DescriptionKeys) {
    DailyTaskItem task;
    task.type = kind;
    task.maxProgress = 4;
    // Comparing with the key catches a lookup that hands back the key itself in place of a text.
    EXPECT_NE(GetDescription(task), key) << key;  // every kind's text is in the table
  }
}

}  // namespace
