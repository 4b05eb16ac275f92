#pragma once
// What the battle-pass window shows: per level a row with its number, its bars and two reward cells
// (free and premium), the header with the days left and the season, and buying experience.
#include <string>
#include <vector>

#include "catalogue/BattlePassItems.h"
#include "platform/core/Clock.h"

namespace Source::Scripts::UI::Windows {

// One reward cell.
struct BattlePassCellView {
  RewardItem reward;
  std::string countText;  // "x{count}", empty for a count of 0
  std::string kindText;   // the kind's localised name
  bool isAvailable = false;
  bool isReceived = false;
  bool showLock = false;  // not reached yet
  bool showGotMark = false;
  // A tap claims it.
  bool IsClaimable() const { return isAvailable && !isReceived; }
};
BattlePassCellView DescribeCell(int index, bool isPremium);

// One level row's progress.
struct BattlePassRowView {
  bool numberFilled = false;  // white back, black digits; otherwise black back, white digits
  float levelProgress = 0.0f;
  float currentLevelProgress = 0.0f;
  bool showCurrentLevelProgress = false;
  std::string currentLevelProgressText;  // "{gathered}/{needed}" on the current row only
};
// The rows of `levels` for `lastAvailableIndex` and the experience gathered inside the next level.
std::vector<BattlePassRowView> DescribeRows(const std::vector<BattlePass::BattlePassItem>& levels, int lastAvailableIndex,
                                            float reminder);

struct BattlePassHeaderView {
  std::string timeLeft;  // "{days} days left"
  std::string season;    // "Season {n}"
};
BattlePassHeaderView DescribeHeader(const Engine::DateTime& today, int seasonNumber);
// Days of the month of `today` after today.
int DaysLeftInMonth(const Engine::DateTime& today);

// Where the row container goes so that the current level is in view: −(width ÷ levels) × (L + 1).
float CentreOffset(float containerWidth, int levelCount, int lastAvailableIndex);

// Whether the balance covers BattlePassExpPrice: the purchase shows as unavailable otherwise.
bool CanBuyExperience();
// Buys BattlePassExpForBuy experience for BattlePassExpPrice coins. False (and nothing bought) when
// the balance is short.
bool BuyExperience();

}  // namespace Source::Scripts::UI::Windows
