#pragma once
// What the daily-reward window's seven cells and the main menu's daily-reward button show, from the
// calendar and the claims so far.
#include <string>

#include "catalogue/CatalogueTypes.h"

namespace Source::Scripts::UI::Windows {

struct DailyRewardCellView {
  int day = 0;              // 0–6
  RewardItem reward;
  std::string kindText;     // the kind's localised name
  std::string dayText;      // "DAY <b>3</b>"
  std::string countText;    // the count from 2 on, the reward's name for one item
  bool rare = false;        // back and shine in the rare colours (single items)
  bool taken = false;       // the taken marks; count, back and background hidden
  bool canClaim = false;    // the button is enabled and the cell pulses
};
// Day `day` of the calendar as the manager stands now.
DailyRewardCellView DescribeRewardCell(int day);

struct DailyRewardMenuButtonView {
  bool visible = true;      // hidden once all seven days are taken and nothing is available
  int day = 0;              // the day the slot shows
  bool showSlotContent = true;  // picture and count; off for a day beyond the seventh
  RewardItem reward;
  bool showCount = false;
  std::string countText;
  bool showCollectedIcon = false;
  bool pulse = false;
};
DailyRewardMenuButtonView DescribeMenuButton();

// Claims `day` when it is the one offered now and shows its pop-up. False (nothing granted) otherwise.
bool ClaimDailyReward(int day);

}  // namespace Source::Scripts::UI::Windows
