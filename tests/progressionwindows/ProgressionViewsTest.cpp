// What the progression windows show and do, without a window: battle-pass rows and cells, the
// daily-task rows, the daily-reward calendar and its menu button, and the mission tiles.
#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "progression/BattlePassManager.h"
#include "progression/DailyRewardManager.h"
#include "progression/Experience.h"
#include "progression/ProgressionFixture.h"
#include "progressionwindows/BattlePassView.h"
#include "progressionwindows/DailyRewardView.h"
#include "progressionwindows/DailyTaskRowView.h"
#include "progressionwindows/MissionTiles.h"

namespace {

using namespace Source::Scripts::UI::Windows;
using Source::Scripts::BattlePass::BattlePassItem;
using Source::Scripts::BattlePass::BattlePassManager;
using Source::Scripts::BattlePass::Experience;
using Source::Scripts::Inventory::Currency;

// The Describe functions return plain values worked out from the current state, so a test can
// change that state, describe it again and compare.
class ProgressionViewsTest : public Testing::ProgressionFixture {};

TEST_F(ProgressionViewsTest, BattlePassRowsAroundTheCurrentLevel) {
  const std::vector<BattlePassItem> levels(20, BattlePassItem{100, {}, {}});
  // 5 levels reached and 40 experience into the sixth.
  const auto rows = DescribeRows(levels, 4, 40.0f);
  ASSERT_EQ(rows.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const BattlePassRowView& row = rows[static_cast<std::size_t>(i)];
    if (i < 5) {
      EXPECT_TRUE(row.numberFilled);
      EXPECT_EQ(row.levelProgress, 1.0f);
      EXPECT_FALSE(row.showCurrentLevelProgress);
    } else if (i == 5) {
      // The number is filled for the level in progress as well as for those reached; only the rows
      // after it stay empty.
      EXPECT_TRUE(row.numberFilled);
      EXPECT_FLOAT_EQ(row.currentLevelProgress, 0.4f);
      EXPECT_TRUE(row.showCurrentLevelProgress);
      EXPECT_EQ(row.currentLevelProgressText, "40/100");
    } else {
      EXPECT_FALSE(row.numberFilled);
      EXPECT_EQ(row.levelProgress, 0.0f);
      EXPECT_FALSE(row.showCurrentLevelProgress);
    }
  }
  // Twenty rows over a length of 2000 are 100 each, so the offset amounts to the five rows already
  // reached.
  EXPECT_FLOAT_EQ(CentreOffset(2000.0f, 20, 4), -500.0f);

  // Everything reached: the last row is full and shows no current-level bar.
  const auto done = DescribeRows(levels, 19, 100.0f);
  EXPECT_TRUE(done.back().numberFilled);
  EXPECT_EQ(done.back().levelProgress, 1.0f);
  EXPECT_FALSE(done.back().showCurrentLevelProgress);
  // Nothing reached yet: the first row is the current one.
  const auto none = DescribeRows(levels, -1, 0.0f);
  EXPECT_TRUE(none.front().showCurrentLevelProgress);
  EXPECT_EQ(none.front().currentLevelProgressText, "0/100");
  // An empty season gives no rows, even though no level has been reached.
  EXPECT_TRUE(DescribeRows({}, -1, 0.0f).empty());
}

TEST_F(ProgressionViewsTest, BattlePassHeader) {
  // The current day is not counted: 29 - 10 = 19, and the last day of a month gives 0.
  const BattlePassHeaderView header = DescribeHeader(Engine::DateTime::FromCivil(2024, 2, 10), 2);
  EXPECT_EQ(header.timeLeft, "19 days left");  // a leap February
  EXPECT_EQ(header.season, "Season 2");
  EXPECT_EQ(DaysLeftInMonth(Engine::DateTime::FromCivil(2025, 12, 31)), 0);
}

TEST_F(ProgressionViewsTest, BuyingExperienceThatCompletesTwoLevelsMakesBothClaimable) {
  gameData_.BattlePassExpPrice = 500;
  // 260 pays for the first two levels, 100 + 150, and leaves 10 towards the third, which needs
  // 200. That is why the cells at index 0 and 1 become claimable below and the cell at index 2
  // does not.
  gameData_.BattlePassExpForBuy = 260;  // levels need 100 and 150
  InstallCatalogue();
  // One coin short of the price: the purchase must be refused as a whole, with no experience
  // added.
  Currency::SetBalance(499);
  EXPECT_FALSE(BuyExperience());
  EXPECT_EQ(Experience::Points(), 0);
  EXPECT_TRUE(DescribeCell(0, false).showLock);

  Currency::SetBalance(600);
  EXPECT_TRUE(BuyExperience());
  EXPECT_EQ(Currency::Balance(), 100);
  // Both tracks depend on the same experience, so one purchase opens the free and the premium cell
  // of a level together.
  for (bool premium : {false, true}) {
    EXPECT_TRUE(DescribeCell(0, premium).IsClaimable());
    EXPECT_TRUE(DescribeCell(1, premium).IsClaimable());
    EXPECT_FALSE(DescribeCell(2, premium).IsClaimable());
  }
  const BattlePassCellView free = DescribeCell(0, false);
  EXPECT_EQ(free.countText, "x100");
  EXPECT_EQ(free.kindText, "Coins");
  EXPECT_EQ(DescribeCell(0, true).kindText, "Weapon parts");

  // Level index 1 is claimed while index 0 is still waiting, so rewards need not be taken in
  // order.
  ASSERT_TRUE(BattlePassManager::Instance().AddRewardToUser(1, true));
  const BattlePassCellView claimed = DescribeCell(1, true);
  EXPECT_TRUE(claimed.showGotMark);
  EXPECT_FALSE(claimed.IsClaimable());
  EXPECT_TRUE(DescribeCell(1, false).IsClaimable()) << "the free reward of that level is still there";
  EXPECT_EQ(popups_->shown.size(), 1u);
}

TEST_F(ProgressionViewsTest, DailyTaskRows) {
  using DailyTasks::DailyTaskItem;
  using DailyTasks::DailyTaskType;
  struct Case {
    int progress, target;
    bool finished;
    bool taken, notification, claim, change;
    const char* progressText;
    float fill;
  };
  // The three cases are a task under way, one at its target but not yet claimed, and one claimed.
  // The finished flag means that the reward was taken, not that the target was reached, so the
  // second case still has it false and offers the claim. Changing the task is offered only in the
  // first case.
  for (const Case& c : {Case{3, 10, false, false, false, false, true, "3/10", 0.3f},
                        Case{10, 10, false, false, true, true, false, "10/10", 1.0f},
                        Case{10, 10, true, true, false, false, false, "10/10", 1.0f}}) {
    SCOPED_TRACE(c.progressText);
    // The members are id, type, finished, progress, target and reward, so the flag comes before
    // the two numbers.
    DailyTaskItem task{1, DailyTaskType::EnemiesKilled, c.finished, c.progress, c.target, {ItemType::Coins, 0, 250}};
    const DailyTaskRowView row = DescribeTaskRow(task);
    EXPECT_EQ(row.taken, c.taken);
    EXPECT_EQ(row.showNotification, c.notification);
    EXPECT_EQ(row.pulse, c.notification);
    EXPECT_EQ(row.claimEnabled, c.claim);
    EXPECT_EQ(row.showChange, c.change);
    EXPECT_EQ(row.progressText, c.progressText);
    EXPECT_FLOAT_EQ(row.progressFill, c.fill);
    EXPECT_EQ(row.description, "Kill 10 enemies");
    EXPECT_EQ(row.countText, "250");
  }
}

TEST_F(ProgressionViewsTest, DailyRewardCellsAndTheMenuButtonOverAWeek) {
  SetNow(2026, 3, 2, 10, 0);
  const DailyRewardCellView first = DescribeRewardCell(0);
  EXPECT_TRUE(first.canClaim);
  EXPECT_FALSE(first.taken);
  EXPECT_EQ(first.dayText, "DAY <b>1</b>");
  EXPECT_EQ(first.countText, "300");
  EXPECT_FALSE(first.rare);
  const DailyRewardCellView weapon = DescribeRewardCell(5);  // a weapon, one item: its name, rare colours
  EXPECT_EQ(weapon.countText, "AK-47");
  EXPECT_TRUE(weapon.rare);
  EXPECT_FALSE(weapon.canClaim);
  EXPECT_TRUE(DescribeMenuButton().pulse);

  EXPECT_FALSE(ClaimDailyReward(1)) << "only the day offered now";
  const int coins = Currency::Balance();
  EXPECT_TRUE(ClaimDailyReward(0));
  EXPECT_FALSE(ClaimDailyReward(0)) << "a second tap grants nothing";
  EXPECT_EQ(Currency::Balance(), coins + 300);
  ASSERT_EQ(popups_->shown.size(), 1u);
  EXPECT_EQ(popups_->shown[0].Icon, (RewardItem{ItemType::Coins, 0, 300}));
  EXPECT_TRUE(DescribeRewardCell(0).taken);
  EXPECT_FALSE(DescribeRewardCell(1).canClaim) << "not before a full day";
  // After a claim the button stays on the day just taken, marked as collected, until the next day
  // can be claimed.
  DailyRewardMenuButtonView button = DescribeMenuButton();
  EXPECT_TRUE(button.visible);
  EXPECT_EQ(button.day, 0);
  EXPECT_TRUE(button.showCollectedIcon);
  EXPECT_FALSE(button.showCount) << "the day shown is taken";

  for (int day = 1; day < 7; ++day) {
    // The first step is a day and a minute after the claim at 10:00. From then on the claims are
    // exactly 24 hours apart, which is enough for the next day to open.
    SetNow(2026, 3, 2 + day, 10, 1);
    EXPECT_TRUE(DescribeMenuButton().pulse);
    EXPECT_EQ(DescribeMenuButton().day, day);
    popups_->Close();
    ASSERT_TRUE(ClaimDailyReward(day)) << day;
  }
  EXPECT_FALSE(DescribeMenuButton().visible) << "all seven taken and nothing available";
  // The seventh claim was on March 8 at 10:01, so the wait is over here and the day index is back
  // at 0.
  SetNow(2026, 3, 10, 10, 2);
  Restart();
  EXPECT_TRUE(DescribeMenuButton().visible) << "a day later the calendar starts again";
  EXPECT_EQ(DescribeMenuButton().day, 0);
  EXPECT_TRUE(DescribeRewardCell(0).canClaim);
}

TEST_F(ProgressionViewsTest, MissionTileStates) {
  const std::vector<int> completed{0, 1};  // missions 1 and 2 of the map are done
  struct Case {
    int mission;
    bool valiant;
    MissionItemState state;
  };
  // Without valiant mode, a completed mission shows ValiantModeLock, the first one not completed
  // is Available and those after it are locked. With valiant mode, completed missions open as
  // ValiantModeAvailable and the others are locked, including mission 2, which the normal mode
  // would offer.
  for (const Case& c : {Case{0, false, MissionItemState::ValiantModeLock}, Case{1, false, MissionItemState::ValiantModeLock},
                        Case{2, false, MissionItemState::Available}, Case{3, false, MissionItemState::Lock},
                        Case{0, true, MissionItemState::ValiantModeAvailable}, Case{2, true, MissionItemState::Lock},
                        Case{3, true, MissionItemState::Lock}}) {
    SCOPED_TRACE(c.mission * 10 + c.valiant);
    EXPECT_EQ(MissionState(c.mission, completed, c.valiant), c.state);
  }
  EXPECT_EQ(MissionState(0, {}, false), MissionItemState::Available) << "the first mission is always open";

  // A launch exists only for the two available states. It carries the map and mission indexes
  // unchanged and takes its valiant flag from the state.
  const auto normal = LaunchFor(MissionItemState::Available, 2, 5);
  ASSERT_TRUE(normal);
  EXPECT_EQ(normal->mapIndex, 2);
  EXPECT_EQ(normal->missionIndex, 5);
  EXPECT_FALSE(normal->valiant);
  EXPECT_TRUE(LaunchFor(MissionItemState::ValiantModeAvailable, 2, 5)->valiant);
  // For a closed tile the result is empty, so callers have to test it before reading the launch.
  for (MissionItemState closed : {MissionItemState::Lock, MissionItemState::ValiantModeLock, MissionItemState::None}) {
    EXPECT_FALSE(LaunchFor(closed, 0, 0));
  }
}

}  // namespace
