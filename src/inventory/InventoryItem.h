#pragma once
// One weapon the player has touched: owned outright, or only collected parts of. Only the id, the
// parts, the equipped flag, the tier and ownership are stored; the slot, the type and the catalogue
// entry come from the catalogue, and the upgrade figures are derived (UpdateStatus).
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/CatalogueTypes.h"

struct zn_GunInfo;

namespace Source::Scripts::Inventory {

// The stored fields of a record, "id;parts;equipped;tier;owned" ("7;12;True;2;True").
struct WeaponRecordFields {
  int id = 0;
  int currentPartsCount = 0;
  bool isEquipped = false;
  int currentTierNumber = 0;
  bool isHaveItem = false;
};
// The first five fields; further ones are ignored. Empty when a field does not read.
std::optional<WeaponRecordFields> ParseWeaponRecord(std::string_view text);

// A record of the format before tiers: "id;-;parts;partsNeeded;equipped[;…]".
struct LegacyWeaponRecord {
  int id = 0;
  int partsCollected = 0;
  int partsNeeded = 0;
  bool isEquipped = false;
};
std::optional<LegacyWeaponRecord> ParseLegacyWeaponRecord(std::string_view text);

struct InventoryItem {
  int id = 0;
  GunSlot slot = GunSlot::None;
  GunType type = GunType::Machinegun;
  // Tier number; the level index is currentTierNumber - defaultTierNumber.
  int currentTierNumber = 0;
  int currentPartsCount = 0;
  int partsToNextUpgradeCount = 0;  // derived
  int priceToNextUpgrade = 0;       // derived, coins
  bool isEquipped = false;
  bool isCanUpgrade = false;  // derived
  bool isMaxUpgrade = false;  // derived
  bool isHaveItem = false;
  int maxPartsCount = 0;  // derived: parts still usable by the levels above the current one
  const zn_GunInfo* _data = nullptr;

  // A record for catalogue weapon `data` (id, slot, type and catalogue entry filled in).
  static InventoryItem For(const zn_GunInfo& data);

  bool IsMaxParts() const { return currentPartsCount >= maxPartsCount; }
  // The catalogue level the record stands at, kept inside the catalogue's levels (a tier below the
  // first level reads as the first, one past the last as the last), so a stale record never reaches
  // past the level table.
  int LevelIndex() const;
  // Recomputes the derived fields from the tier, the parts and the catalogue levels.
  void UpdateStatus();

  // The stored text; the migration writes one more, empty, field.
  std::string Serialize(bool trailingSeparator = false) const;
  void Apply(const WeaponRecordFields& fields);
};

// 1 for the secondary slot, 0 for every other slot.
inline int SlotIndex(GunSlot slot) { return slot == GunSlot::Secondary ? 1 : 0; }

}  // namespace Source::Scripts::Inventory
