/*
 * Checks the battle pass from points to claimed rewards: how points become a level index, how the
 * calendar month picks the season, and what is stored for claims on the common and premium tracks.
 * The tests work on the stored preferences and the clock of the progression fixture. Several of
 * them set a date, add experience, claim, then move the clock and call Restart, so the manager has
 * to work out the season again from what was stored. Level indexes count from 0, and -1 stands for
 * no level reached.
 */
#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "platform/core/Log.h"
#include "progression/BattlePassManager.h"
#include "progression/Experience.h"
#include "progression/ProgressionFixture.h"
#include "support/AnalyticsRecorder.h"

namespace {

using namespace Source::Scripts::BattlePass;
using Source::Scripts::Inventory::Currency;

class BattlePassTest : public Testing::ProgressionFixture {
 protected:
  static BattlePassManager& Pass() { return BattlePassManager::Instance(); }
};

TEST_F(BattlePassTest, ProgressThroughTheLevels) {
  const std::vector<BattlePassItem> levels{{100, {}, {}}, {150, {}, {}}, {200, {}, {}}};
  struct Case {
    int points, index, reminder;
  };
  // The costs add up to 100, 250 and 450. 260 points reach index 1 with 260 - 250 = 10 left over,
  // and 449 still leave 199. Once the last level is reached the reminder stays at that level's own
  // cost, 200, however many points follow.
  for (const Case& c : {Case{0, -1, 0}, Case{99, -1, 99}, Case{100, 0, 0}, Case{260, 1, 10}, Case{449, 1, 199},
                        Case{450, 2, 200}, Case{5000, 2, 200}}) {
    SCOPED_TRACE(c.points);
    const PassProgress p = ComputePassProgress(levels, c.points);
    EXPECT_EQ(p.lastAvailableIndex, c.index);
    EXPECT_EQ(p.reminder, c.reminder);
  }
  const PassProgress none = ComputePassProgress({}, 300);
  EXPECT_EQ(none.lastAvailableIndex, -1);
  EXPECT_EQ(none.reminder, 0);
}

TEST_F(BattlePassTest, ExperienceMovesTheManager) {
  EXPECT_EQ(Pass().LastAvailableIndex(), -1);
  Experience::Add(260);
  EXPECT_EQ(Pass().LastAvailableIndex(), 1);
  EXPECT_FLOAT_EQ(Pass().ExperienceDivisionReminder(), 10.0f);
  EXPECT_TRUE(Pass().CanGet(1, true));
  EXPECT_FALSE(Pass().CanGet(2, false));
  EXPECT_EQ(GetInt("Exp"), 260);
}

TEST_F(BattlePassTest, SeasonsFollowTheCalendarMonth) {
  // Three seasons, first start in November.
  struct Case {
    int year, month, season, previous;
  };
  // The season is the months since the start, modulo 3, plus 1: October 2026 is 11 months on, 11 %
  // 3 = 2, so season 3. The season before 1 wraps round to 3. The cases run in date order on the
  // same stored data, so the start month stays the first one's.
  for (const Case& c : {Case{2025, 11, 1, 3}, Case{2025, 12, 2, 1}, Case{2026, 1, 3, 2}, Case{2026, 2, 1, 3},
                        Case{2026, 10, 3, 2}, Case{2026, 11, 1, 3}, Case{2027, 11, 1, 3}}) {
    SCOPED_TRACE(c.year * 100 + c.month);
    SetNow(c.year, c.month, 15);
    Restart();
    EXPECT_EQ(Pass().SeasonNumber(), c.season);
    EXPECT_EQ(Pass().PreviousSeasonNumber(), c.previous);
    EXPECT_EQ(GetInt("MonthBattlePassStart"), 11);
    // Written at the first change of season; before that the default, season 1, stands.
    if (c.year * 100 + c.month > 202511) {
      EXPECT_EQ(GetInt("SavedSeasonNumber"), c.season);
    }
  }
}

TEST_F(BattlePassTest, ANewSeasonStartsWithNoExperienceAndNoClaims) {
  SetNow(2025, 11, 3);
  Experience::Add(500);
  ASSERT_TRUE(Pass().AddRewardToUser(0, false));
  ASSERT_TRUE(Pass().AddRewardToUser(2, true));
  EXPECT_EQ(GetString("Common/ReceivedItems/1"), "0;");
  EXPECT_EQ(GetString("Premium/ReceivedItems/1"), "2;");

  SetNow(2025, 11, 30, 23, 59);  // same month: nothing changes
  Restart();
  EXPECT_EQ(Experience::Points(), 500);
  EXPECT_TRUE(Pass().IsReceived(0, false));

  SetNow(2025, 12, 1, 0, 1);  // season 2
  Restart();
  EXPECT_EQ(Pass().SeasonNumber(), 2);
  EXPECT_EQ(Experience::Points(), 0);
  EXPECT_FALSE(Pass().IsReceived(0, false));
  Experience::Add(100);
  // Leaves a mark under season 2, so the later check that this key is gone has something to
  // detect.
  ASSERT_TRUE(Pass().AddRewardToUser(0, false));

  SetNow(2026, 2, 2);  // season 1 again, January (season 3) skipped
  Restart();
  EXPECT_EQ(Pass().SeasonNumber(), 1);
  EXPECT_EQ(Experience::Points(), 0);
  EXPECT_FALSE(Has("Common/ReceivedItems/2"));  // two seasons before season 1
  // The player did not play in January, when season 1's old marks would have been cleared; they are
  // cleared on entering the season, so November's claims do not block February's.
  EXPECT_FALSE(Pass().IsReceived(0, false));
  EXPECT_FALSE(Pass().IsReceived(2, true));
  EXPECT_FALSE(Has("Common/ReceivedItems/1"));
}

TEST_F(BattlePassTest, ClaimingMarksOneTrackOnce) {
  Experience::Add(450);
  const int coins = Currency::Balance();
  Testing::AnalyticsRecorder analytics;
  EXPECT_TRUE(Pass().AddRewardToUser(2, false));
  EXPECT_TRUE(Pass().AddRewardToUser(0, false));
  EXPECT_FALSE(Pass().AddRewardToUser(2, false));  // claimed already: nothing granted twice
  EXPECT_EQ(GetString("Common/ReceivedItems/1"), "0;2;");
  EXPECT_EQ(Currency::Balance(), coins + 300 + 100);
  EXPECT_TRUE(Pass().IsReceived(2, false));
  EXPECT_FALSE(Pass().IsReceived(2, true));
  EXPECT_EQ(analytics.Count("BattlePassReward", R"({"Season":"1","RewardType":"Coins","Stage":"2"})"), 1u);
  EXPECT_EQ(popups_->shown.size(), 2u);  // one pop-up per claim (the window stack keeps both)
}

TEST_F(BattlePassTest, LevelsNotReachedCannotBeClaimed) {
  // Reaches index 0 only, since index 1 takes 250 points. The refused claims, one with a negative
  // index among them, must not write either key.
  Experience::Add(120);
  EXPECT_FALSE(Pass().AddRewardToUser(1, false));
  EXPECT_FALSE(Pass().AddRewardToUser(3, false));
  EXPECT_FALSE(Pass().AddRewardToUser(-1, true));
  EXPECT_FALSE(Has("Common/ReceivedItems/1"));
  EXPECT_FALSE(Has("Premium/ReceivedItems/1"));
}

TEST_F(BattlePassTest, ClaimedListIsStoredSorted) {
  BattlePassRewardHandler handler("Common", 3);
  handler.SaveReceivedItem(4);
  handler.SaveReceivedItem(1);
  handler.SaveReceivedItem(4);
  EXPECT_EQ(GetString("Common/ReceivedItems/3"), "1;4;");
  BattlePassRewardHandler again("Common", 3);
  EXPECT_EQ(again.ReceivedItemIndexes(), (std::vector<int>{1, 4}));
  again.ClearSavedItems(3);
  EXPECT_FALSE(Has("Common/ReceivedItems/3"));
}

TEST_F(BattlePassTest, DamagedClaimedListKeepsWhatReads) {
  // 4 and 0 read, x is logged and skipped, and the empty part at the end is passed over. Reading
  // does not rewrite the text.
  SetString("Premium/ReceivedItems/1", "4;x;0;;");
  Engine::LogCapture log;
  EXPECT_TRUE(Pass().IsReceived(0, true));
  EXPECT_TRUE(Pass().IsReceived(4, true));
  EXPECT_EQ(GetString("Premium/ReceivedItems/1"), "4;x;0;;");
  EXPECT_TRUE(log.Contains("cannot read 'x'"));
}

TEST_F(BattlePassTest, MissingSeasonCatalogueKeepsTheStoredSeason) {
  SetNow(2025, 11, 3);
  Experience::Add(500);
  ASSERT_TRUE(Pass().AddRewardToUser(0, true));
  SetNow(2025, 12, 3);  // season 2
  Restart();
  ASSERT_EQ(Pass().SeasonNumber(), 2);
  Experience::Add(300);
  ASSERT_TRUE(Pass().AddRewardToUser(1, false));

  battlePass_._seasons.clear();  // a run whose season catalogue did not load
  Restart();
  // Created after Restart and still catches the message, because the manager reads the catalogue
  // on its first use.
  Engine::LogCapture log;
  EXPECT_EQ(Pass().LastAvailableIndex(), -1);
  EXPECT_TRUE(log.Contains("there are no battle-pass seasons"));
  // Without a catalogue no season can be worked out; treating that as a change of season would
  // wipe the points and the claims.
  EXPECT_EQ(Experience::Points(), 300);
  EXPECT_EQ(GetInt("SavedSeasonNumber"), 2);
  EXPECT_EQ(GetString("Common/ReceivedItems/2"), "1;");
}

TEST_F(BattlePassTest, CycleOfOneOrTwoSeasons) {
  struct Case {
    int seasons;
    int month;  // after a first start in March
    int season;
    bool newSeason;
  };
  // The stored season number is what tells a new month: with two seasons, two months later looks
  // like the same season, and with one season the pass never restarts.
  for (const Case& c : {Case{1, 4, 1, false}, Case{2, 4, 2, true}, Case{2, 5, 1, false}}) {
    SCOPED_TRACE(c.seasons * 100 + c.month);
    // Going from one season to two, resize adds a default-constructed one. The rewards claimed
    // here belong to season 1, which is kept.
    battlePass_._seasons.resize(static_cast<std::size_t>(c.seasons));
    SetNow(2026, 3, 10);
    FreshStart();
    Experience::Add(100);
    ASSERT_TRUE(Pass().AddRewardToUser(0, false));
    SetNow(2026, c.month, 10);
    Restart();
    EXPECT_EQ(Pass().SeasonNumber(), c.season);
    // Two seasons, April: one month on gives season 2, unlike the stored 1, so the points go. May
    // gives 2 % 2 = 0, season 1 again, and the 100 stay.
    EXPECT_EQ(Experience::Points(), c.newSeason ? 0 : 100);
    EXPECT_EQ(Pass().IsReceived(0, false), !c.newSeason);
  }
}

}  // namespace
