/*
 * Works out what the battle-pass window displays as plain values, without touching any widget, and
 * carries out the purchase of experience. The cell and row functions translate pass state into
 * flags, fractions and texts that the window copies into its controls. DescribeRows,
 * DaysLeftInMonth and CentreOffset depend on their arguments alone, while the cell and purchase
 * functions read the shared managers and game data.
 */
#include "progressionwindows/BattlePassView.h"

#include <algorithm>

#include "analytics/AnalyticEventManager.h"
#include "catalogue/GameData.h"
#include "inventory/Currency.h"
#include "localization/LocalizationController.h"
#include "platform/core/Format.h"
#include "progression/BattlePassManager.h"
#include "progression/Experience.h"
#include "progressionwindows/RewardText.h"

namespace Source::Scripts::UI::Windows {

using BattlePass::BattlePassManager;
using Tavrin::Localization::LocalizationController;

BattlePassCellView DescribeCell(int index, bool isPremium) {
  const BattlePassManager& pass = BattlePassManager::Instance();
  const auto& levels = pass.Items();
  BattlePassCellView cell;
  // An index outside the levels gives a default cell, which is neither available nor received and
  // so cannot be claimed.
  if (index < 0 || index >= static_cast<int>(levels.size())) return cell;
  const BattlePass::BattlePassItem& level = levels[static_cast<std::size_t>(index)];
  cell.reward = isPremium ? level.premium : level.common;
  if (cell.reward.count > 0) cell.countText = Engine::Format("x{0}", cell.reward.count);
  cell.kindText = KindName(cell.reward.type);
  cell.isAvailable = pass.CanGet(index, isPremium);
  cell.isReceived = pass.IsReceived(index, isPremium);
  cell.showLock = !cell.isAvailable;
  cell.showGotMark = cell.isReceived && cell.isAvailable;
  return cell;
}

std::vector<BattlePassRowView> DescribeRows(const std::vector<BattlePass::BattlePassItem>& levels, int lastAvailableIndex,
                                            float reminder) {
  const int count = static_cast<int>(levels.size());
  std::vector<BattlePassRowView> rows(levels.size());
  if (count == 0) return rows;
  const bool allReached = lastAvailableIndex >= count - 1;
  // The current row is the one after the last reached level; an index of -1 makes it the first
  // row. Once every level is reached it stays on the last row, so the index remains valid.
  const int current = allReached ? count - 1 : lastAvailableIndex + 1;
  for (int i = 0; i < count; ++i) {
    BattlePassRowView& row = rows[static_cast<std::size_t>(i)];
    if (i < current) {
      row.numberFilled = true;
      row.levelProgress = row.currentLevelProgress = 1.0f;
    } else if (i == current) {
      const int need = levels[static_cast<std::size_t>(i)].exp;
      // With 30 gathered of 100 needed the bar stands at 0.3 and the text reads "30/100". A level
      // that needs nothing counts as full, which also avoids dividing by zero.
      const float ratio = need > 0 ? std::clamp(reminder / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
      row.numberFilled = true;
      row.levelProgress = row.currentLevelProgress = ratio;
      row.showCurrentLevelProgress = !allReached;
      row.currentLevelProgressText = Engine::Format("{0}/{1}", static_cast<int>(reminder), need);
    }
  }
  return rows;
}

// On the 12th of a 30-day month this gives 18; on the last day it gives 0.
int DaysLeftInMonth(const Engine::DateTime& today) { return Engine::DaysInMonth(today.Year(), today.Month()) - today.Day(); }

BattlePassHeaderView DescribeHeader(const Engine::DateTime& today, int seasonNumber) {
  return {LocalizationController::Get("ui.battlepass.timeleft", DaysLeftInMonth(today)),
          Engine::Format("{0} {1}", LocalizationController::Get("ui.battlepass.season.header"), seasonNumber)};
}

float CentreOffset(float containerWidth, int levelCount, int lastAvailableIndex) {
  if (levelCount <= 0) return 0.0f;
  // A container 2000 wide with 10 levels has a step of 200, so a last reached index of 2 gives
  // -600 and puts the fourth level at the left edge.
  return -(containerWidth / static_cast<float>(levelCount)) * static_cast<float>(lastAvailableIndex + 1);
}

bool CanBuyExperience() { return Inventory::Currency::Balance() >= zn_GameData::InstanceOrDefaults().BattlePassExpPrice; }

bool BuyExperience() {
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  if (!CanBuyExperience()) return false;
  // The coins go first, because Add raises Experience::Updated and its listeners should already
  // see the lowered balance.
  Inventory::Currency::RemoveCurrency(data.BattlePassExpPrice);
  BattlePass::Experience::Add(data.BattlePassExpForBuy);
  Tavrin::Analytics::AnalyticEventManager::Send_BattlePassBoost();
  return true;
}

}  // namespace Source::Scripts::UI::Windows
