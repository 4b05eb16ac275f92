/*
 * Turns stored weapon text into fields and back, and works out a weapon's upgrade figures from its
 * catalogue levels. A record starts in For, takes its stored fields through Apply and then needs
 * UpdateStatus, since Apply leaves the derived fields alone. Nothing here saves; the inventory
 * system does.
 */
#include "inventory/InventoryItem.h"

#include <algorithm>

#include "catalogue/WeaponData.h"
#include "inventory/RecordText.h"
#include "platform/core/Format.h"

namespace Source::Scripts::Inventory {

std::optional<WeaponRecordFields> ParseWeaponRecord(std::string_view text) {
  const auto f = RecordText::Split(text);
  if (f.size() < 5) return std::nullopt;
  const auto id = RecordText::ParseInt(f[0]);
  const auto parts = RecordText::ParseInt(f[1]);
  const auto equipped = RecordText::ParseBool(f[2]);
  const auto tier = RecordText::ParseInt(f[3]);
  const auto owned = RecordText::ParseBool(f[4]);
  // One unreadable field rejects the whole record, so callers get no half-filled one.
  if (!id || !parts || !equipped || !tier || !owned) return std::nullopt;
  return WeaponRecordFields{*id, *parts, *equipped, *tier, *owned};
}

std::optional<LegacyWeaponRecord> ParseLegacyWeaponRecord(std::string_view text) {
  const auto f = RecordText::Split(text);
  if (f.size() < 5) return std::nullopt;
  const auto id = RecordText::ParseInt(f[0]);
  const auto collected = RecordText::ParseInt(f[2]);
  const auto needed = RecordText::ParseInt(f[3]);
  const auto equipped = RecordText::ParseBool(f[4]);
  if (!id || !collected || !needed || !equipped) return std::nullopt;
  return LegacyWeaponRecord{*id, *collected, *needed, *equipped};
}

// The item only points at `data`, which must outlive it; it starts unowned, at the weapon's
// default tier.
InventoryItem InventoryItem::For(const zn_GunInfo& data) {
  InventoryItem item;
  item.id = data.id;
  item.slot = data.slot;
  item.type = data.Type;
  item.currentTierNumber = data.defaultTierNumber;
  item._data = &data;
  return item;
}

int InventoryItem::LevelIndex() const {
  if (!_data || _data->upgrades.empty()) return 0;
  const int last = static_cast<int>(_data->upgrades.size()) - 1;
  // With four levels and a default tier of 2, tier 3 gives 1, tier 9 gives 3 and tier 0 gives 0.
  return std::clamp(currentTierNumber - _data->defaultTierNumber, 0, last);
}

void InventoryItem::UpdateStatus() {
  if (!_data) return;
  const auto& levels = _data->upgrades;
  const int n = static_cast<int>(levels.size());
  const int level = currentTierNumber - _data->defaultTierNumber;

  maxPartsCount = 0;
  // Levels costing 0, 10 and 20 parts sum to 30 at level 0, 20 at level 1 and 0 at level 2.
  for (int i = std::max(level + 1, 0); i < n; ++i) maxPartsCount += levels[static_cast<std::size_t>(i)].partsForUpgradeCount;

  if (isHaveItem) {
    isMaxUpgrade = level >= n - 1;
    if (isMaxUpgrade) {
      isCanUpgrade = false;  // the "next" figures keep what they held
      return;
    }
    const auto& next = levels[static_cast<std::size_t>(std::max(level + 1, 0))];
    partsToNextUpgradeCount = next.partsForUpgradeCount;
    priceToNextUpgrade = next.priceForUpgrade;
    // With 10 parts needed and 30 usable, 10 to 30 allow an upgrade and 31 does not.
    isCanUpgrade = currentPartsCount >= partsToNextUpgradeCount && currentPartsCount <= maxPartsCount;
  } else {
    // A weapon of fewer than two levels has no second level to collect parts for.
    partsToNextUpgradeCount = n >= 2 ? levels[1].partsForUpgradeCount : 0;
    priceToNextUpgrade = 0;
    isCanUpgrade = false;
  }
}

// The field order must match ParseWeaponRecord, which reads by position.
std::string InventoryItem::Serialize(bool trailingSeparator) const {
  return Engine::Format(trailingSeparator ? "{0};{1};{2};{3};{4};" : "{0};{1};{2};{3};{4}", id, currentPartsCount,
                        RecordText::BoolText(isEquipped), currentTierNumber, RecordText::BoolText(isHaveItem));
}

// The id is not copied: LoadWeapons relies on the item keeping its catalogue id when the record
// names another.
void InventoryItem::Apply(const WeaponRecordFields& fields) {
  currentPartsCount = fields.currentPartsCount;
  isEquipped = fields.isEquipped;
  currentTierNumber = fields.currentTierNumber;
  isHaveItem = fields.isHaveItem;
}

}  // namespace Source::Scripts::Inventory
