#pragma once
// One catalogue weapon as the arsenal sees it: the catalogue entry, the player's record of it (if
// any) and whether the player owns it; and the order in which a tab lists its weapons.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "catalogue/WeaponData.h"
#include "inventory/InventoryItem.h"

namespace Source::Scripts::UI::Windows::Arsenal {

struct ArsenalItemData {
  bool isHaveItem = false;
  const zn_GunInfo* weaponInfo = nullptr;
  // The inventory's record; null while the weapon has none. Records live as long as the inventory.
  Inventory::InventoryItem* inventoryInfo = nullptr;

  int id() const { return weaponInfo->id; }
  // Reads the record and the owned flag from the inventory again.
  void Refresh();
  // The record's tier when owned, the catalogue's first tier otherwise.
  int Tier() const;
  bool IsEquipped() const { return isHaveItem && inventoryInfo && inventoryInfo->isEquipped; }
  bool CanUpgrade() const { return isHaveItem && inventoryInfo && inventoryInfo->isCanUpgrade; }
  bool IsAtMax() const { return isHaveItem && inventoryInfo && inventoryInfo->isMaxUpgrade; }
  // Granted by the battle pass or the daily rewards rather than sold.
  bool IsReserved() const { return weaponInfo->isFromBattlePass || weaponInfo->isFromDailyReward; }
  // The record holds every part its remaining levels can use.
  bool IsFull() const { return inventoryInfo && inventoryInfo->IsMaxParts(); }
  // The statistics shown: those of the owned level, of the first level otherwise.
  const GunUpgradeParameters& ShownLevel() const;
};

// One entry per catalogue weapon, in catalogue order, read from the inventory.
std::vector<ArsenalItemData> LoadArsenalItems();

// The weapons of `slot`, as a tab lists them: owned first, then by tier, then those that can be
// upgraded now, then by price; catalogue order among equals.
std::vector<const ArsenalItemData*> TileOrder(std::span<const ArsenalItemData> items, GunSlot slot);

// Colours of the tiers: 2 rare, 3 legendary, any other common.
inline constexpr glm::vec4 CommonColor{170 / 255.0f, 170 / 255.0f, 170 / 255.0f, 1.0f};
inline constexpr glm::vec4 RareColor{168 / 255.0f, 112 / 255.0f, 212 / 255.0f, 1.0f};
inline constexpr glm::vec4 LegendaryColor{247 / 255.0f, 178 / 255.0f, 46 / 255.0f, 1.0f};
glm::vec4 TierColor(int tier);

}  // namespace Source::Scripts::UI::Windows::Arsenal
