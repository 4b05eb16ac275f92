/*
 * Turns the reward calendar and the manager's claim state into plain view data for the window's
 * cells and the menu button, and carries out a claim. Nothing is cached here: both descriptions
 * read the manager's day index and availability afresh, so a caller has to describe again after a
 * claim.
 */
#include "progressionwindows/DailyRewardView.h"

#include "catalogue/GameData.h"
#include "localization/LocalizationController.h"
#include "platform/core/Format.h"
#include "platform/unicode/Unicode.h"
#include "progression/DailyRewardManager.h"
#include "progression/RewardGranting.h"
#include "progressionwindows/RewardText.h"

namespace Source::Scripts::UI::Windows {

using Reward::DailyRewardManager;

namespace {

const std::vector<RewardItem>& Calendar() { return zn_GameData::InstanceOrDefaults().dailyRewards; }

// A day outside the calendar gives a default RewardItem instead of an out-of-bounds read;
// DescribeMenuButton can ask for day -1.
RewardItem RewardOfDay(int day) {
  const auto& calendar = Calendar();
  return day >= 0 && day < static_cast<int>(calendar.size()) ? calendar[static_cast<std::size_t>(day)] : RewardItem{};
}

}  // namespace

DailyRewardCellView DescribeRewardCell(int day) {
  const DailyRewardManager& manager = DailyRewardManager::Instance();
  DailyRewardCellView cell;
  cell.day = day;
  cell.reward = RewardOfDay(day);
  cell.kindText = KindName(cell.reward.type);
  cell.dayText = Engine::Format("{0} <b>{1}</b>",
                                Engine::Unicode::ToUpper(Tavrin::Localization::LocalizationController::Get("ui.day")), day + 1);
  cell.countText = cell.reward.count >= 2 ? Engine::Format("{0}", cell.reward.count) : RewardName(cell.reward);
  cell.rare = cell.reward.count < 2;
  // The manager's index splits the calendar: at index 2, days 0 and 1 are taken, day 2 is
  // claimable only while a reward is available, and later days are neither.
  cell.taken = day < manager.AvailableRewardDayIndex();
  cell.canClaim = day == manager.AvailableRewardDayIndex() && manager.IsDailyRewardAvailable();
  return cell;
}

DailyRewardMenuButtonView DescribeMenuButton() {
  const DailyRewardManager& manager = DailyRewardManager::Instance();
  const bool available = manager.IsDailyRewardAvailable();
  DailyRewardMenuButtonView button;
  button.visible = !(manager.IsAllRewardGiven() && !available);
  // With nothing to claim, the slot falls back to the day before the index: index 3 shows day 2 as
  // collected. Index 0 gives -1, which turns the slot content off below.
  button.day = available ? manager.AvailableRewardDayIndex() : manager.AvailableRewardDayIndex() - 1;
  button.showSlotContent = button.day >= 0 && button.day <= DailyRewardManager::LastDayNumber;
  button.reward = RewardOfDay(button.day);
  const bool taken = button.day < manager.AvailableRewardDayIndex();
  button.showCount = button.showSlotContent && button.reward.count >= 2 && !taken;
  if (button.showCount) button.countText = Engine::Format("{0}", button.reward.count);
  button.showCollectedIcon = !available;
  button.pulse = available;
  return button;
}

bool ClaimDailyReward(int day) {
  // A day not on offer stops here; the manager can still refuse below, and the pop-up comes only
  // after both pass.
  if (!DescribeRewardCell(day).canClaim) return false;
  if (!DailyRewardManager::Instance().AddDailyRewardToUser(day)) return false;
  // The calendar grants without a pop-up; the window shows what was received all the same.
  Reward::RewardManager::Instance().ShowingRewards({}, {}, {RewardOfDay(day)});
  return true;
}

}  // namespace Source::Scripts::UI::Windows
