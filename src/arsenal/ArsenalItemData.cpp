/*
 * Joins the weapon catalogue with the player's inventory and sorts the result for the tabs. Items
 * point into both sources and copy only the owned flag, so that flag needs Refresh after the
 * inventory changes.
 */
#include "arsenal/ArsenalItemData.h"

#include <algorithm>

#include "inventory/InventorySystem.h"

namespace Source::Scripts::UI::Windows::Arsenal {

void ArsenalItemData::Refresh() {
  isHaveItem = Inventory::InventorySystem::Instance().TryGetItem(weaponInfo->id, inventoryInfo);
}

int ArsenalItemData::Tier() const {
  return isHaveItem && inventoryInfo ? inventoryInfo->currentTierNumber : weaponInfo->defaultTierNumber;
}

// Returns a reference, so the fallback for a weapon without upgrades is a static that outlives the
// call. The record's LevelIndex must be a valid index into the weapon's upgrades.
const GunUpgradeParameters& ArsenalItemData::ShownLevel() const {
  static const GunUpgradeParameters none;
  if (weaponInfo->upgrades.empty()) return none;
  const int level = isHaveItem && inventoryInfo ? inventoryInfo->LevelIndex() : 0;
  return weaponInfo->upgrades[static_cast<std::size_t>(level)];
}

std::vector<ArsenalItemData> LoadArsenalItems() {
  const auto& weapons = WeaponData::Instance().allWeapons;
  std::vector<ArsenalItemData> items(weapons.size());
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    items[i].weaponInfo = &weapons[i];
    items[i].Refresh();
  }
  return items;
}

std::vector<const ArsenalItemData*> TileOrder(std::span<const ArsenalItemData> items, GunSlot slot) {
  std::vector<const ArsenalItemData*> tiles;
  for (const ArsenalItemData& item : items) {
    // The tiles point into the caller's items, which must outlive the list and not be reallocated.
    if (item.weaponInfo->slot == slot) tiles.push_back(&item);
  }
  // Each key decides only when those before it tie: an owned tier 1 weapon precedes an owned tier
  // 3 one even if only the latter can be upgraded.
  std::stable_sort(tiles.begin(), tiles.end(), [](const ArsenalItemData* a, const ArsenalItemData* b) {
    if (a->isHaveItem != b->isHaveItem) return a->isHaveItem;
    if (a->Tier() != b->Tier()) return a->Tier() < b->Tier();
    if (a->CanUpgrade() != b->CanUpgrade()) return a->CanUpgrade();
    return a->weaponInfo->Price() < b->weaponInfo->Price();
  });
  return tiles;
}

glm::vec4 TierColor(int tier) {
  if (tier == 2) return RareColor;
  if (tier == 3) return LegendaryColor;
  return CommonColor;
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
