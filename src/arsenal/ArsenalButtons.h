#pragma once
// Which of the arsenal's buttons the selected weapon offers, what the buy-or-upgrade button says and
// what it costs.
#include <string>

#include "arsenal/ArsenalItemData.h"

namespace Source::Scripts::UI::Windows::Arsenal {

enum class SoftButtonState { None = 0, Buy = 1, Upgrade = 2, NotEnoughDetails = 3 };

struct ArsenalButtons {
  bool equip = false;
  bool getParts = false;      // parts for a rewarded advert
  bool buyOrUpgrade = false;
  bool buyMaxUpgrade = false; // the weapon at its last level, for coins
  bool priceText = false;     // the buy-or-upgrade price
  SoftButtonState softButtonState = SoftButtonState::None;
  int softPrice = 0;          // coins the buy-or-upgrade button takes; 0 at the last level
  std::string buyOrUpgradeLabel;
};

ArsenalButtons ComputeButtons(const ArsenalItemData& item);

}  // namespace Source::Scripts::UI::Windows::Arsenal
