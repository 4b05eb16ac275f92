/*
 * Derives the whole button set from one item's ownership, upgrade flags and catalogue entry,
 * changing nothing, so it must be computed again after the item changes.
 */
#include "arsenal/ArsenalButtons.h"

#include "localization/LocalizationController.h"

namespace Source::Scripts::UI::Windows::Arsenal {

ArsenalButtons ComputeButtons(const ArsenalItemData& item) {
  const bool owned = item.isHaveItem;
  const bool canUp = item.CanUpgrade();
  const bool atMax = item.IsAtMax();
  const bool upgradeable = item.weaponInfo->IsUpgradeable();
  const bool reserved = item.IsReserved();

  ArsenalButtons buttons;
  buttons.equip = owned && !item.IsEquipped();
  // An unowned weapon offers parts only if it is upgradeable, an owned one until its last level; a
  // full record ends both.
  buttons.getParts = !item.IsFull() && ((!owned && upgradeable) || (owned && !atMax));
  buttons.buyOrUpgrade = (owned && canUp && !atMax) || (!owned && !reserved);
  buttons.buyMaxUpgrade = !reserved && !(owned && atMax);
  buttons.priceText = !owned || canUp;
  buttons.softButtonState = !owned ? SoftButtonState::Buy : canUp ? SoftButtonState::Upgrade : SoftButtonState::NotEnoughDetails;
  if (!(owned && atMax)) {
    // An owned item must have its record here, since the next price is read from it unchecked.
    buttons.softPrice = owned ? item.inventoryInfo->priceToNextUpgrade : item.weaponInfo->Price();
    const char* key = !owned ? "ui.buy.button" : canUp ? "ui.arsenal.uprade" : "ui.nodetails";
    buttons.buyOrUpgradeLabel = Tavrin::Localization::LocalizationController::Get(key);
  }
  return buttons;
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
