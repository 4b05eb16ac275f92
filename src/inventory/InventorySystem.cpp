#include "inventory/InventorySystem.h"

#include <algorithm>

#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "persistence/DataStorage.h"
#include "persistence/StoreKeys.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::Inventory {

namespace {

Engine::StaticState<InventorySystem> g_inventory("InventorySystem");

DataStorage::DataStorage& Store() { return DataStorage::DataStorage::Instance(); }

std::string RecordKey(int id) { return Tavrin::StoreKeys::Numbered(InventorySystem::ItemKey, id); }

// The catalogue entry of `id`, or null when the catalogue has no such weapon (unlike
// WeaponData::GetWeapon, which falls back to weapon 0: a record must never borrow another's data).
const zn_GunInfo* CatalogueWeapon(int id) {
  const auto& weapons = WeaponData::Instance().allWeapons;
  if (id < 0 || id >= static_cast<int>(weapons.size())) return nullptr;
  return &weapons[static_cast<std::size_t>(id)];
}

int CatalogueSize() { return static_cast<int>(WeaponData::Instance().allWeapons.size()); }

}  // namespace

InventorySystem& InventorySystem::Instance() {
  const bool fresh = !g_inventory.Exists();
  InventorySystem& inventory = *g_inventory;
  if (fresh) inventory.Load();
  return inventory;
}

// ---- Load ---------------------------------------------------------------------------------------

void InventorySystem::Load() {
  auto& store = Store();
  // Older records are migrated by the catalogue's weapons; a run without them leaves the migration to
  // a later run instead of marking records it never read as migrated.
  if (!store.HasKey(VersionKey) && CatalogueSize() > 0) {
    MigrateOlderRecords();
    for (int i = 0; i < 3; ++i) store.DeleteKey(Tavrin::StoreKeys::Numbered(Tavrin::StoreKeys::OldWeaponPrefix, i));
    store.Save(VersionKey, 1);
  }
  GrantStartWeapons();
  LoadConsumables();
  LoadWeapons();
  FillEmptySlots();
}

void InventorySystem::MigrateOlderRecords() {
  auto& store = Store();
  std::vector<InventoryItem> migrated;
  for (int i = 0; i < CatalogueSize(); ++i) {
    const std::string key = RecordKey(i);
    if (!store.HasKey(key)) continue;
    const std::string raw = store.GetString(key);
    const auto old = ParseLegacyWeaponRecord(raw);
    const zn_GunInfo* weapon = old ? CatalogueWeapon(old->id) : nullptr;
    if (!weapon) {
      FDebug::LogError("[InventorySystem::MigrateOlderRecords] cannot read the older record {0} '{1}'; left as it is",
                       key, raw);
      continue;
    }
    InventoryItem item = InventoryItem::For(*weapon);
    item.currentPartsCount = old->partsCollected;
    item.isEquipped = old->isEquipped;
    item.isHaveItem = old->partsCollected >= old->partsNeeded;
    item.currentTierNumber = item.isHaveItem ? weapon->defaultTierNumber : 0;
    migrated.push_back(item);
  }
  // One equipped weapon per slot: the first owned one marked equipped keeps the mark.
  for (GunSlot slot : {GunSlot::Primary, GunSlot::Secondary}) {
    bool kept = false;
    for (auto& item : migrated) {
      if (item.slot != slot || !item.isHaveItem || !item.isEquipped) continue;
      if (kept) item.isEquipped = false;
      kept = true;
    }
  }
  for (const auto& item : migrated) store.Save(RecordKey(item.id), item.Serialize(/*trailingSeparator=*/true));
}

void InventorySystem::GrantStartWeapons() {
  auto& store = Store();
  const auto& startWeapons = zn_GameData::InstanceOrDefaults().StartWeapons;
  bool needed = !store.HasKey(ItemKey);
  for (int id : startWeapons) needed = needed || !store.HasKey(RecordKey(id));
  if (!needed) return;

  for (int id : startWeapons) {
    const zn_GunInfo* weapon = CatalogueWeapon(id);
    if (!weapon) {
      FDebug::LogError("[InventorySystem::GrantStartWeapons] start weapon {0} is not in the catalogue", id);
      continue;
    }
    // A start weapon the player already has a record of keeps its tier and parts.
    const std::string key = RecordKey(id);
    if (!Find(id) && store.HasKey(key)) {
      const std::string raw = store.GetString(key);
      const auto fields = ParseWeaponRecord(raw);
      if (!fields) {
        FDebug::LogError("[InventorySystem::GrantStartWeapons] cannot read the record {0} '{1}'; left as it is", key,
                         raw);
        continue;
      }
      InventoryItem item = InventoryItem::For(*weapon);
      item.Apply(*fields);
      Append(item);
    }
    AddWeapon(id);
    Equip(id);
  }
  store.Save(ItemKey, std::string());
}

void InventorySystem::LoadConsumables() {
  auto& store = Store();
  const auto& data = zn_GameData::InstanceOrDefaults();
  if (!store.HasKey(ArmorCountKey)) store.Save(ArmorCountKey, data.StartArmorItemsCount);
  armorItemsCount_ = std::max(store.GetInt(ArmorCountKey, 0), 0);
  if (!store.HasKey(GrenadesCountKey)) store.Save(GrenadesCountKey, data.StartMGLItemsCount);
  grenadesCount_ = std::max(store.GetInt(GrenadesCountKey, 0), 0);
}

void InventorySystem::LoadWeapons() {
  auto& store = Store();
  weapons_.clear();
  weaponsForBattle_ = {nullptr, nullptr};
  for (int i = 0; i < CatalogueSize(); ++i) {
    const std::string key = RecordKey(i);
    if (!store.HasKey(key)) continue;
    const std::string raw = store.GetString(key);
    const auto fields = ParseWeaponRecord(raw);
    if (!fields) {
      // One damaged record must not cost the player the rest of the inventory.
      FDebug::LogError("[InventorySystem::Load] cannot read the record {0} '{1}'; skipped and left as it is", key, raw);
      continue;
    }
    if (fields->id != i) {
      FDebug::LogWarning("[InventorySystem::Load] the record {0} names weapon {1}; read as weapon {2}", key,
                         fields->id, i);
    }
    InventoryItem item = InventoryItem::For(*CatalogueWeapon(i));
    item.Apply(*fields);
    item.UpdateStatus();
    InventoryItem& added = Append(item);
    // Only a weapon the player owns goes into battle (an older record of parts alone may carry the
    // mark). One equipped record per slot: a later one takes the slot, and the one it replaces loses
    // its mark (also in the store), or the next Equip of that slot would leave it marked and a later
    // start could hand the slot back to it instead of to the weapon the player chose.
    if (!added.isEquipped || !added.isHaveItem) continue;
    InventoryItem*& inSlot = weaponsForBattle_[static_cast<std::size_t>(SlotIndex(added.slot))];
    if (inSlot) {
      FDebug::LogWarning("[InventorySystem::Load] weapons {0} and {1} were both equipped in one slot; keeping {1}",
                         inSlot->id, added.id);
      inSlot->isEquipped = false;
      Save(*inSlot);
    }
    inSlot = &added;
  }
}

// Both battle slots must hold a weapon. When records were damaged (or the catalogue moved a weapon
// to another slot) a slot can come up empty: it gets the first owned weapon of that slot.
void InventorySystem::FillEmptySlots() {
  for (GunSlot slot : {GunSlot::Primary, GunSlot::Secondary}) {
    if (weaponsForBattle_[static_cast<std::size_t>(SlotIndex(slot))]) continue;
    for (const auto& item : weapons_) {
      if (item->slot == slot && item->isHaveItem) {
        FDebug::LogWarning("[InventorySystem::Load] no weapon was equipped in the {0} slot; equipping weapon {1}",
                           Engine::EnumName(slot), item->id);
        Equip(item->id);
        break;
      }
    }
  }
}

// ---- Records ------------------------------------------------------------------------------------

InventoryItem* InventorySystem::Find(int id) const {
  for (const auto& item : weapons_) {
    if (item->id == id) return item.get();
  }
  return nullptr;
}

InventoryItem& InventorySystem::Append(InventoryItem item) {
  weapons_.push_back(std::make_unique<InventoryItem>(item));
  return *weapons_.back();
}

void InventorySystem::Save(const InventoryItem& item) const { Store().Save(RecordKey(item.id), item.Serialize()); }

bool InventorySystem::IsHaveRecord(int id) const { return Find(id) != nullptr; }

bool InventorySystem::TryGetItem(int weaponId, InventoryItem*& item) const {
  item = Find(weaponId);
  return item && item->isHaveItem;
}

void InventorySystem::AddItem(ItemType type, int id, int count) {
  switch (type) {
    case ItemType::WeaponPart:
      AddWeaponParts(id, count);
      break;
    case ItemType::Weapon:
      AddWeapon(id);
      break;
    case ItemType::Armor:
      AddArmorItem(count);
      break;
    case ItemType::Grenade:
    case ItemType::MGL:  // grenade-launcher charges are the grenade stock
      AddGrenades(count);
      break;
    default:
      break;
  }
}

void InventorySystem::AddWeapon(int id) {
  const zn_GunInfo* weapon = CatalogueWeapon(id);
  if (!weapon) {
    FDebug::LogError("[InventorySystem::AddWeapon] weapon {0} is not in the catalogue", id);
    return;
  }
  InventoryItem* item = Find(id);
  if (!item) item = &Append(InventoryItem::For(*weapon));
  item->isHaveItem = true;
  // A record kept for parts alone may carry tier 0 (older saves); an owned weapon starts at its first level.
  item->currentTierNumber = std::max(item->currentTierNumber, weapon->defaultTierNumber);
  item->UpdateStatus();
  Save(*item);
  WeaponDataUpdated.Raise(id);
}

void InventorySystem::AddWeaponParts(int id, int partsCount) {
  const zn_GunInfo* weapon = CatalogueWeapon(id);
  if (!weapon) {
    FDebug::LogError("[InventorySystem::AddWeaponParts] weapon {0} is not in the catalogue", id);
    return;
  }
  InventoryItem* item = Find(id);
  if (!item) item = &Append(InventoryItem::For(*weapon));
  item->currentPartsCount += partsCount;
  item->UpdateStatus();
  Save(*item);
  WeaponDataUpdated.Raise(id);
}

bool InventorySystem::IsMaxWeaponPartsBecame(int itemId, int needAddPartsCount, int& partsRemained) const {
  partsRemained = 0;
  const InventoryItem* item = Find(itemId);
  // A weapon without a record is measured as the fresh record the parts would create: parts beyond
  // its cap could never be spent (a record over its cap can never be upgraded).
  InventoryItem fresh;
  if (!item) {
    const zn_GunInfo* weapon = CatalogueWeapon(itemId);
    if (!weapon) return false;
    fresh = InventoryItem::For(*weapon);
    fresh.UpdateStatus();
    item = &fresh;
  }
  if (item->currentPartsCount + needAddPartsCount <= item->maxPartsCount) return false;
  partsRemained = item->currentPartsCount + needAddPartsCount - item->maxPartsCount;
  return true;
}

void InventorySystem::UpgradeWeapon(int itemId) {
  InventoryItem* item = Find(itemId);
  if (!item) {
    FDebug::LogError("[InventorySystem::UpgradeWeapon] no record of weapon {0}", itemId);
    return;
  }
  item->currentTierNumber += 1;
  item->currentPartsCount -= item->partsToNextUpgradeCount;
  item->UpdateStatus();
  Save(*item);
}

void InventorySystem::UpgradeWeaponToMax(int itemId) {
  InventoryItem* item = Find(itemId);
  if (!item || !item->isHaveItem) {
    FDebug::LogError("[InventorySystem::UpgradeWeaponToMax] weapon {0} is not owned", itemId);
    return;
  }
  // Bounded by the number of levels, so a record outside the level table cannot loop for ever.
  const int levels = item->_data ? static_cast<int>(item->_data->upgrades.size()) : 0;
  for (int step = 0; !item->isMaxUpgrade && step < levels; ++step) {
    item->currentTierNumber += 1;
    item->currentPartsCount -= item->partsToNextUpgradeCount;
    item->UpdateStatus();
  }
  // The parts pay for the levels as far as they go; the caller charges the rest in coins. No debt
  // of parts is kept: later parts for this weapon would vanish into it instead of becoming coins.
  if (item->currentPartsCount < 0) {
    item->currentPartsCount = 0;
    item->UpdateStatus();
  }
  Save(*item);
}

bool InventorySystem::TryUnEquip(GunSlot slot) {
  InventoryItem*& current = weaponsForBattle_[static_cast<std::size_t>(SlotIndex(slot))];
  if (!current) return false;
  current->isEquipped = false;
  Save(*current);
  return true;
}

void InventorySystem::Equip(int id) {
  InventoryItem* item = Find(id);
  if (!item) {
    FDebug::LogError("[InventorySystem::Equip] no record of weapon {0}", id);
    return;
  }
  TryUnEquip(item->slot);
  weaponsForBattle_[static_cast<std::size_t>(SlotIndex(item->slot))] = item;
  item->isEquipped = true;
  Save(*item);
  WeaponEquipped.Raise(*item);
}

InventoryItem* InventorySystem::GetItemInSlot(GunSlot slot) const {
  for (InventoryItem* item : weaponsForBattle_) {
    if (item && item->slot == slot) return item;
  }
  return nullptr;
}

bool InventorySystem::TryGetCurrentUpgrade(int gunId, GunUpgradeParameters& upgrade) const {
  const InventoryItem* item = Find(gunId);
  if (!item || !item->_data || item->_data->upgrades.empty()) return false;
  upgrade = item->_data->upgrades[static_cast<std::size_t>(item->LevelIndex())];
  return true;
}

int InventorySystem::GetMaxWeaponTier(const std::vector<const InventoryItem*>& records) {
  int best = 0;
  for (const InventoryItem* item : records) best = std::max(best, item->currentTierNumber);
  return best;
}

int InventorySystem::MaxEquippedWeaponTier() const {
  std::vector<const InventoryItem*> equipped;
  for (const InventoryItem* item : weaponsForBattle_) {
    if (item) equipped.push_back(item);
  }
  return GetMaxWeaponTier(equipped);
}

int InventorySystem::MaxPurchasedWeaponTier() const {
  std::vector<const InventoryItem*> all;
  for (const auto& item : weapons_) all.push_back(item.get());
  return GetMaxWeaponTier(all);
}

// ---- Armour and grenades ------------------------------------------------------------------------

int InventorySystem::ArmorItemsCount() const { return std::min(armorItemsCount_, MaxShowingItemsCount); }

void InventorySystem::SaveArmor() const { Store().Save(ArmorCountKey, ArmorItemsCount()); }

void InventorySystem::EquipArmor() {
  if (armorItemsCount_ <= 0) return;  // nothing to put on; the stock never goes negative
  armorItemsCount_ = ArmorItemsCount() - 1;
  SaveArmor();
}

void InventorySystem::UnEquipArmor() {
  armorItemsCount_ = ArmorItemsCount() + 1;
  SaveArmor();
}

void InventorySystem::AddArmorItem(int count) {
  armorItemsCount_ = std::max(ArmorItemsCount() + count, 0);
  SaveArmor();
}

int InventorySystem::GrenadesCount() const { return std::min(grenadesCount_, MaxShowingItemsCount); }

void InventorySystem::SaveGrenades() const { Store().Save(GrenadesCountKey, GrenadesCount()); }

void InventorySystem::AddGrenades(int count) {
  grenadesCount_ = std::max(GrenadesCount() + count, 0);
  SaveGrenades();
  ConsumableUpdated.Raise();
}

void InventorySystem::EquipGrenadeInBattle() {
  const auto& launcher = WeaponData::SpecialWeapon();
  const int magazine = launcher.upgrades.empty() ? 0 : launcher.upgrades[0].bulletsPerClip;
  GrenadesCountInBattle = std::min(grenadesCount_, magazine);
}

void InventorySystem::SpendGrenade() {
  if (GrenadesCountInBattle <= 0 || grenadesCount_ <= 0) return;  // nothing loaded to fire
  GrenadesCountInBattle -= 1;
  grenadesCount_ = GrenadesCount() - 1;
  SaveGrenades();
  ConsumableUpdated.Raise();
}

}  // namespace Source::Scripts::Inventory
