#pragma once
// What the player owns between runs: one record per weapon touched, the two equipped slots, the
// armour and grenade stock. The only writer of these values; every change is saved (and flushed)
// at once. Created and loaded on first use of Instance().
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueTypes.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Event.h"

struct GunUpgradeParameters;

namespace Source::Scripts::Inventory {

class InventorySystem {
 public:
  static constexpr std::string_view ItemKey = "I";
  static constexpr std::string_view ArmorCountKey = "ArmorCountKey";
  static constexpr std::string_view GrenadesCountKey = "GrenadesCountKey";
  static constexpr std::string_view VersionKey = "Version125Key";
  static constexpr int MaxShowingItemsCount = 99;

  static InventorySystem& Instance();

  // After a weapon or parts were added (the weapon id).
  Engine::Event<int> WeaponDataUpdated;
  // After the grenade stock changed.
  Engine::Event<> ConsumableUpdated;
  // After a weapon was equipped.
  Engine::Event<const InventoryItem&> WeaponEquipped;

  // Every record, owned or not, in load order.
  const std::vector<std::unique_ptr<InventoryItem>>& Weapons() const { return weapons_; }
  // [0] the weapon equipped in the primary slot, [1] in the secondary slot; null until equipped.
  const std::array<InventoryItem*, 2>& WeaponsForBattle() const { return weaponsForBattle_; }

  bool IsHaveRecord(int id) const;
  // `item` is the record (null when none); true when the player owns that weapon.
  bool TryGetItem(int weaponId, InventoryItem*& item) const;

  void AddItem(ItemType type, int id, int count);
  void AddWeapon(int id);
  // Adds parts without any cap; callers check IsMaxWeaponPartsBecame first.
  void AddWeaponParts(int id, int partsCount);
  // True when adding `needAddPartsCount` parts would pass the record's cap (for a weapon without a
  // record, the cap of the record the parts would create); `partsRemained` is what would not fit.
  bool IsMaxWeaponPartsBecame(int itemId, int needAddPartsCount, int& partsRemained) const;
  // One level up, paid in parts (coins are the caller's business). Ignored without a record.
  void UpgradeWeapon(int itemId);
  // Up to the last level; the parts pay as far as they go (never below 0), the caller charges the
  // rest in coins. Ignored for a weapon not owned.
  void UpgradeWeaponToMax(int itemId);
  void Equip(int id);
  // The equipped weapon whose slot is `slot`, or null.
  InventoryItem* GetItemInSlot(GunSlot slot) const;
  // The level the battle uses for that weapon; false (and `upgrade` untouched) without a record.
  bool TryGetCurrentUpgrade(int gunId, GunUpgradeParameters& upgrade) const;

  int MaxEquippedWeaponTier() const;
  int MaxPurchasedWeaponTier() const;

  bool IsHaveArmorItems() const { return armorItemsCount_ > 0; }
  int ArmorItemsCount() const;
  void EquipArmor();
  void UnEquipArmor();
  void AddArmorItem(int count);

  bool IsHaveGrenades() const { return grenadesCount_ > 0; }
  int GrenadesCount() const;
  void AddGrenades(int count);
  void EquipGrenadeInBattle();
  bool IsHaveGrenadesInBattle() const { return GrenadesCountInBattle > 0; }
  void SpendGrenade();

  int GrenadesCountInBattle = 0;

  // Test and support access to the raw stock (may exceed what is shown and stored).
  int ArmorStock() const { return armorItemsCount_; }
  int GrenadeStock() const { return grenadesCount_; }

  void Load();

 private:
  InventoryItem* Find(int id) const;
  InventoryItem& Append(InventoryItem item);
  void Save(const InventoryItem& item) const;
  bool TryUnEquip(GunSlot slot);
  void SaveArmor() const;
  void SaveGrenades() const;
  void MigrateOlderRecords();
  void GrantStartWeapons();
  void LoadConsumables();
  void LoadWeapons();
  void FillEmptySlots();
  static int GetMaxWeaponTier(const std::vector<const InventoryItem*>& records);

  std::vector<std::unique_ptr<InventoryItem>> weapons_;
  std::array<InventoryItem*, 2> weaponsForBattle_{nullptr, nullptr};
  int armorItemsCount_ = 0;
  int grenadesCount_ = 0;
};

}  // namespace Source::Scripts::Inventory
