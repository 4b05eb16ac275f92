/*
 * Checks the seven-day reward calendar: the text form of a claim time, when the next day opens,
 * what a claim stores and grants, and how a finished or damaged calendar starts again. Days are
 * indexed from 0 to 6. A claim writes its time under "LDD" and its index under "LDN" and "LDG",
 * and the next one opens a full 24 hours later. Tests move the fixture's clock, and several call
 * Restart to have the calendar read that state back.
 */
#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "platform/core/Log.h"
#include "progression/DailyRewardManager.h"
#include "progression/ProgressionFixture.h"

namespace {

using namespace Source::Scripts::Reward;
using Engine::DateTime;
using Source::Scripts::Inventory::Currency;

class DailyRewardTest : public Testing::ProgressionFixture {
 protected:
  static DailyRewardManager& Calendar() { return DailyRewardManager::Instance(); }
};

TEST_F(DailyRewardTest, ClaimTimeText) {
  // The month comes first and the 700 milliseconds are dropped, so a time read back from text is
  // whole seconds.
  EXPECT_EQ(FormatClaimDate(DateTime::FromCivil(2025, 3, 7, 14, 5, 9, 700)), "03/07/2025 14:05:09");
  EXPECT_EQ(FormatClaimDate(DateTime::FromCivil(2026, 12, 31, 0, 0, 0)), "12/31/2026 00:00:00");
  struct Case {
    const char* text;
    bool reads;
    DateTime value;
  };
  // Single digits read, and missing time parts count as zero. February 29 reads only in a leap
  // year, and hour 24, another field order or text after the time make the whole string fail
  // rather than read in part.
  for (const Case& c : {Case{"03/07/2025 14:05:09", true, DateTime::FromCivil(2025, 3, 7, 14, 5, 9)},
                        Case{"3/7/2025 4:05:09", true, DateTime::FromCivil(2025, 3, 7, 4, 5, 9)},
                        Case{"03/07/2025", true, DateTime::FromCivil(2025, 3, 7)},
                        Case{"03/07/2025 14:05", true, DateTime::FromCivil(2025, 3, 7, 14, 5)},
                        Case{"02/29/2024 23:59:59", true, DateTime::FromCivil(2024, 2, 29, 23, 59, 59)},
                        Case{"02/29/2025 10:00:00", false, {}}, Case{"13/01/2025 10:00:00", false, {}},
                        Case{"03/07/2025 24:00:00", false, {}}, Case{"2025-03-07 14:05:09", false, {}},
                        Case{"03/07/2025 14:05:09 PM", false, {}}, Case{"", false, {}}}) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseClaimDate(c.text);
    ASSERT_EQ(parsed.has_value(), c.reads);
    if (parsed) {
      EXPECT_EQ(*parsed, c.value);
    }
  }
}

TEST_F(DailyRewardTest, FirstStartOffersDayOneAtOnce) {
  SetNow(2026, 3, 14, 10, 0);
  EXPECT_TRUE(Calendar().IsDailyRewardAvailable());
  EXPECT_EQ(Calendar().AvailableRewardDayIndex(), 0);
  // The first start stores a claim time one day back, so the 24-hour wait is already over.
  EXPECT_EQ(GetString("LDD"), "03/13/2026 10:00:00");
  EXPECT_FALSE(Calendar().IsAllRewardGiven());
}

TEST_F(DailyRewardTest, AWeekWithMissedDays) {
  // Claim times (local) of the seven days: day 2 is claimed late, two days are skipped before day 4.
  const DateTime claims[] = {DateTime::FromCivil(2026, 3, 2, 10, 0), DateTime::FromCivil(2026, 3, 3, 22, 30),
                             DateTime::FromCivil(2026, 3, 4, 22, 31), DateTime::FromCivil(2026, 3, 7, 8, 0),
                             DateTime::FromCivil(2026, 3, 8, 8, 0, 1), DateTime::FromCivil(2026, 3, 9, 9, 0),
                             DateTime::FromCivil(2026, 3, 12, 18, 0)};
  clock_->SetLocal(claims[0]);
  const int coins = Currency::Balance();
  int collected = 0;
  auto sub = Calendar().OnDailyRewardCollected.Subscribe([&] { ++collected; });
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(day);
    clock_->SetLocal(claims[day]);
    Restart();
    // Subscribes again on the calendar in use after Restart. Assigning to sub replaces the earlier
    // handle, and the final count of 7 shows each claim reported once.
    sub = Calendar().OnDailyRewardCollected.Subscribe([&] { ++collected; });
    ASSERT_TRUE(Calendar().IsDailyRewardAvailable());
    ASSERT_EQ(Calendar().AvailableRewardDayIndex(), day);
    ASSERT_TRUE(Calendar().AddDailyRewardToUser(day));
    EXPECT_EQ(Calendar().DayNumberRewardGiven(), day);
    EXPECT_EQ(GetInt("LDN"), day);
    EXPECT_EQ(GetInt("LDG"), day);
    EXPECT_EQ(GetString("LDD"), FormatClaimDate(claims[day]));
    // Not again before a full day has passed.
    clock_->SetLocal(claims[day].AddDays(1).AddSeconds(-1));
    // One second short of 24 hours after the claim, so both the offer and the claim itself are
    // refused.
    EXPECT_FALSE(Calendar().IsDailyRewardAvailable());
    EXPECT_FALSE(Calendar().AddDailyRewardToUser(day + 1));
  }
  EXPECT_EQ(collected, 7);
  EXPECT_TRUE(Calendar().IsAllRewardGiven());
  EXPECT_EQ(Currency::Balance(), coins + 300 + 600 + 1000);
  Source::Scripts::Inventory::InventoryItem* weapon = nullptr;
  EXPECT_TRUE(Source::Scripts::Inventory::InventorySystem::Instance().TryGetItem(6, weapon));

  // Within a day of the seventh claim the calendar stays finished, even across a restart.
  clock_->SetLocal(claims[6].AddHours(23));
  Restart();
  EXPECT_TRUE(Calendar().IsAllRewardGiven());
  EXPECT_FALSE(Calendar().AddDailyRewardToUser(7));

  // A day later it starts again at day 1, offered at once.
  clock_->SetLocal(claims[6].AddDays(1).AddSeconds(1));
  Restart();
  EXPECT_FALSE(Calendar().IsAllRewardGiven());
  EXPECT_EQ(Calendar().AvailableRewardDayIndex(), 0);
  EXPECT_TRUE(Calendar().IsDailyRewardAvailable());
  EXPECT_EQ(Calendar().DayNumberRewardGiven(), -1);
  EXPECT_FALSE(Has("LDN"));
  EXPECT_FALSE(Has("LDG"));
}

TEST_F(DailyRewardTest, NextDayOpensAtTheSameTimeOfDay) {
  SetNow(2026, 3, 14, 10, 0);
  ASSERT_TRUE(Calendar().AddDailyRewardToUser(0));
  struct Case {
    int day, hour, minute, second;
    bool open;
  };
  // The wait ends on the exact second: claimed on the 14th at 10:00:00, open on the 15th at
  // 10:00:00 and not at 09:59:59. Once open it stays so, which is why the 20th at 03:00 passes. No
  // Restart is needed, as the answer follows the clock.
  for (const Case& c : {Case{14, 23, 59, 59, false}, Case{15, 9, 59, 59, false}, Case{15, 10, 0, 0, true},
                        Case{15, 10, 0, 1, true}, Case{20, 3, 0, 0, true}}) {
    SCOPED_TRACE(c.day * 10000 + c.hour * 100 + c.minute);
    SetNow(2026, 3, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(Calendar().IsDailyRewardAvailable(), c.open);
  }
}

TEST_F(DailyRewardTest, OneClaimGrantsOnce) {
  const int coins = Currency::Balance();
  for (int i = 0; i < 3; ++i) DailyRewardManager::Instance();  // the window opened several times
  EXPECT_TRUE(Calendar().AddDailyRewardToUser(0));
  EXPECT_FALSE(Calendar().AddDailyRewardToUser(0));
  EXPECT_FALSE(Calendar().AddDailyRewardToUser(1));
  EXPECT_EQ(Currency::Balance(), coins + 300);
  EXPECT_TRUE(popups_->shown.empty());  // calendar rewards come without pop-ups
}

TEST_F(DailyRewardTest, SeventhClaimCutShortBeforeItsLastWriteStillFinishesTheCalendar) {
  // The run ended after the seventh claim wrote its time and day number, before "LDG".
  SetNow(2026, 3, 20, 10, 0);
  // Index 6 is the last day, so "LDN" alone must be enough to call the calendar finished while
  // "LDG" still says 5.
  Engine::PlayerPrefs::SetInt("LDN", 6);
  Engine::PlayerPrefs::SetInt("LDG", 5);
  SetString("LDD", "03/20/2026 09:00:00");
  EXPECT_TRUE(Calendar().IsAllRewardGiven());
  EXPECT_FALSE(Calendar().AddDailyRewardToUser(7));

  // Exactly 24 hours after the stored 09:00:00, which is already enough to start over.
  SetNow(2026, 3, 21, 9, 0);
  Restart();
  EXPECT_FALSE(Calendar().IsAllRewardGiven());
  EXPECT_EQ(Calendar().AvailableRewardDayIndex(), 0);
  EXPECT_TRUE(Calendar().AddDailyRewardToUser(0));
}

TEST_F(DailyRewardTest, DamagedClaimTime) {
  struct Case {
    int given;
    bool restarts;
  };
  // With index 3 given, 4 is offered next and the bad text is logged and left as stored. With
  // index 6 given, the calendar goes back to 0 and that message does not appear.
  for (const Case& c : {Case{3, false}, Case{6, true}}) {
    SCOPED_TRACE(c.given);
    FreshStart();
    Engine::PlayerPrefs::SetInt("LDN", c.given);
    Engine::PlayerPrefs::SetInt("LDG", c.given);
    SetString("LDD", "yesterday");
    // Set up before the first use of the calendar, which is when the stored text is read.
    Engine::LogCapture log;
    // An unreadable time never keeps the calendar closed: the next day is open, and a finished
    // calendar starts again.
    EXPECT_TRUE(Calendar().IsDailyRewardAvailable());
    EXPECT_EQ(Calendar().AvailableRewardDayIndex(), c.restarts ? 0 : c.given + 1);
    EXPECT_EQ(log.Contains("cannot read the last claim time 'yesterday'"), !c.restarts);
    if (!c.restarts) {
      EXPECT_EQ(GetString("LDD"), "yesterday");
    }
  }
}

}  // namespace
