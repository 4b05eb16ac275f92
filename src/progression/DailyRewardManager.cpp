#include "progression/DailyRewardManager.h"

#include <charconv>

#include "analytics/AnalyticEventManager.h"
#include "catalogue/GameData.h"
#include "persistence/DataStorage.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::Reward {

namespace {

Engine::StaticState<DailyRewardManager> g_manager("DailyRewardManager");

DataStorage::DataStorage& Store() { return DataStorage::DataStorage::Instance(); }

// Reads 1..maxDigits decimal digits from the front of `text`.
bool TakeNumber(std::string_view& text, int maxDigits, int& value) {
  std::size_t n = 0;
  while (n < text.size() && n < static_cast<std::size_t>(maxDigits) && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0) return false;
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::string FormatClaimDate(const Engine::DateTime& v) {
  return Engine::Format("{0:D2}/{1:D2}/{2:D4} {3:D2}:{4:D2}:{5:D2}", v.Month(), v.Day(), v.Year(), v.Hour(),
                        v.Minute(), v.Second());
}

std::optional<Engine::DateTime> ParseClaimDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!TakeNumber(text, 2, month) || !TakeChar(text, '/') || !TakeNumber(text, 2, day) || !TakeChar(text, '/') ||
      !TakeNumber(text, 4, year)) {
    return std::nullopt;
  }
  if (!text.empty()) {
    if (!TakeChar(text, ' ') || !TakeNumber(text, 2, hour) || !TakeChar(text, ':') || !TakeNumber(text, 2, minute)) {
      return std::nullopt;
    }
    if (!text.empty() && (!TakeChar(text, ':') || !TakeNumber(text, 2, second))) return std::nullopt;
    if (!text.empty()) return std::nullopt;
  }
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > Engine::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59) {
    return std::nullopt;
  }
  return Engine::DateTime::FromCivil(year, month, day, hour, minute, second);
}

DailyRewardManager& DailyRewardManager::Instance() {
  const bool fresh = !g_manager.Exists();
  DailyRewardManager& manager = *g_manager;
  if (fresh) manager.Load();
  return manager;
}

void DailyRewardManager::Load() {
  auto& store = Store();
  dayNumberRewardGiven_ = store.GetInt(LastDayGivenKey, -1);
  // A claim writes "LDN" before "LDG": when the run ended between the two writes of the seventh
  // claim, "LDN" alone says the calendar is finished. Read as finished, or it would offer a day past
  // the last one for ever.
  if (store.GetInt(LastDayNumberKey, -1) == LastDayNumber) dayNumberRewardGiven_ = LastDayNumber;
  if (dayNumberRewardGiven_ == LastDayNumber) {
    // A finished calendar starts again a day after its last claim. An unreadable claim time counts as
    // long past, so a damaged value can never keep the calendar closed for good.
    const auto lastClaim = ParseClaimDate(store.GetString(LastDayDataKey));
    if (!lastClaim || lastClaim->AddDays(1) <= Engine::Clock::Now()) {
      dayNumberRewardGiven_ = -1;
      store.DeleteKey(LastDayNumberKey);
      store.DeleteKey(LastDayDataKey);
      store.DeleteKey(LastDayGivenKey);
    }
  }
  lastDayRewardNumber_ = store.GetInt(LastDayNumberKey, -1);
  if (!store.HasKey(LastDayDataKey)) {
    // A first claim is available at once.
    store.Save(LastDayDataKey, FormatClaimDate(Engine::Clock::Now().AddDays(-1)));
  }
  const std::string stored = store.GetString(LastDayDataKey);
  if (auto parsed = ParseClaimDate(stored)) {
    lastDayRewardData_ = *parsed;
  } else {
    FDebug::LogError("[DailyRewardManager::Load] cannot read the last claim time '{0}'", stored);
  }
}

// A full day counts from the claim time itself: claimed at 10:00, open again from 10:00 the next day.
bool DailyRewardManager::IsDailyRewardAvailable() const {
  return lastDayRewardData_.AddDays(1) <= Engine::Clock::Now();
}

bool DailyRewardManager::AddDailyRewardToUser(int dayIndex) {
  const auto* data = zn_GameData::Instance();
  const int calendarSize = data ? static_cast<int>(data->dailyRewards.size()) : 0;
  if (dayIndex != AvailableRewardDayIndex() || !IsDailyRewardAvailable() || dayIndex < 0 ||
      dayIndex >= calendarSize || dayIndex > LastDayNumber) {
    FDebug::LogWarning("[DailyRewardManager::AddDailyRewardToUser] day {0} cannot be claimed now", dayIndex);
    return false;
  }
  AddToUser(data->dailyRewards[static_cast<std::size_t>(dayIndex)]);
  // Whole seconds, as stored, so the next claim opens at the same moment before and after a restart.
  const Engine::DateTime now = Engine::Clock::Now();
  lastDayRewardData_ = now.AddMilliseconds(-now.Millisecond());
  dayNumberRewardGiven_ = dayIndex;
  lastDayRewardNumber_ = dayIndex;
  auto& store = Store();
  store.Save(LastDayDataKey, FormatClaimDate(lastDayRewardData_));
  store.Save(LastDayNumberKey, lastDayRewardNumber_);
  store.Save(LastDayGivenKey, dayNumberRewardGiven_);
  OnDailyRewardCollected.Raise();
  Tavrin::Analytics::AnalyticEventManager::Send_GetDailyReward(dayIndex);
  return true;
}

}  // namespace Source::Scripts::Reward
