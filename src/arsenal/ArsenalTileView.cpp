/*
 * Turns a weapon's catalogue entry and inventory record into the texts, colour and flags of its
 * tile. DescribeTile changes nothing in the item, so it can be called again after each refresh of
 * the record.
 */
#include "arsenal/ArsenalTileView.h"

#include <algorithm>

#include "localization/LocalizationController.h"
#include "platform/core/Format.h"

namespace Source::Scripts::UI::Windows::Arsenal {

using Tavrin::Localization::LocalizationController;

namespace {

struct PartsProgress {
  int parts = 0;
  int needed = 0;
};

// A record's own counts come first. Without one, an upgradeable weapon shows 0 of the parts in its
// second level entry, and other weapons show 0/0.
PartsProgress Progress(const ArsenalItemData& item) {
  const zn_GunInfo& weapon = *item.weaponInfo;
  if (item.inventoryInfo) return {item.inventoryInfo->currentPartsCount, item.inventoryInfo->partsToNextUpgradeCount};
  if (weapon.IsUpgradeable()) return {0, weapon.upgrades[1].partsForUpgradeCount};
  return {};
}

std::string PriceText(const ArsenalItemData& item) {
  // A weapon with both flags is shown as coming from the battle pass.
  if (item.weaponInfo->isFromBattlePass) return LocalizationController::Get("ui.arsenal.weapon.accessibilitybp.title");
  if (item.weaponInfo->isFromDailyReward) return LocalizationController::Get("ui.arsenal.weapon.accessibilitydr.title");
  return Engine::Format("{0}", item.weaponInfo->Price());
}

}  // namespace

ArsenalTileView DescribeTile(const ArsenalItemData& item) {
  const zn_GunInfo& weapon = *item.weaponInfo;
  ArsenalTileView view;
  view.name = LocalizationController::Get(weapon.Name);
  view.icon = weapon.realisticIcon;
  view.showPriceIcon = !item.IsReserved();
  view.tierColor = TierColor(item.Tier());
  view.equipped = item.IsEquipped();
  view.showPriceLabel = !item.isHaveItem;
  if (view.showPriceLabel) view.priceText = PriceText(item);

  const PartsProgress progress = Progress(item);
  view.progressText = Engine::Format("{0}/{1}", progress.parts, progress.needed);
  // 15 of 20 parts fill 0.75. 25 of 20 stop at 1 while the text still reads 25/20, and the test
  // for zero avoids a division by it.
  view.progressFill = progress.needed > 0 ? std::clamp(static_cast<float>(progress.parts) / progress.needed, 0.0f, 1.0f) : 0.0f;
  if (!item.IsAtMax()) {
    // At the top level this is skipped, so both marks keep their default of false.
    view.showProgressPart = weapon.IsUpgradeable() || (item.isHaveItem && !item.CanUpgrade());
    view.showUpgradeBar = item.CanUpgrade();
  }
  return view;
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
