#pragma once
// The seven-day calendar of daily rewards. One day can be claimed at a time, at least a full day
// after the previous claim; missed days do not break the series, the next claim is always the next
// day of the calendar. A day after the seventh claim the calendar starts again at day 1 (checked
// when the manager loads, that is once per run).
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"

namespace Source::Scripts::Reward {

// The stored claim time: "MM/dd/yyyy HH:mm:ss", 24-hour clock, no time zone.
std::string FormatClaimDate(const Engine::DateTime& value);
// Reads that form back; one-digit month, day and time fields and a missing time are accepted too.
std::optional<Engine::DateTime> ParseClaimDate(std::string_view text);

class DailyRewardManager {
 public:
  static constexpr int LastDayNumber = 6;  // the seventh and last day
  static constexpr std::string_view LastDayNumberKey = "LDN";
  static constexpr std::string_view LastDayDataKey = "LDD";
  static constexpr std::string_view LastDayGivenKey = "LDG";

  // Created and loaded on first use.
  static DailyRewardManager& Instance();

  Engine::Event<> OnDailyRewardCollected;

  // Index of the day claimed last; -1 when none (or when a finished calendar restarted).
  int DayNumberRewardGiven() const { return dayNumberRewardGiven_; }
  // The day that can be claimed next.
  int AvailableRewardDayIndex() const { return lastDayRewardNumber_ + 1; }
  // A full day has passed since the last claim.
  bool IsDailyRewardAvailable() const;
  bool IsAllRewardGiven() const { return dayNumberRewardGiven_ == LastDayNumber; }
  const Engine::DateTime& LastDayRewardDate() const { return lastDayRewardData_; }

  // Grants the calendar entry of `dayIndex` (no pop-up), records the claim and announces it. Only
  // the day offered now can be claimed: a repeated tap, a day out of turn, a claim before a full
  // day has passed or a day the calendar does not have grants nothing and logs a warning.
  bool AddDailyRewardToUser(int dayIndex);

  void Load();

 private:
  int dayNumberRewardGiven_ = -1;
  int lastDayRewardNumber_ = -1;
  Engine::DateTime lastDayRewardData_;
};

}  // namespace Source::Scripts::Reward
