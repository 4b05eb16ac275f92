/*
 * Exercises the inventory and the coin balance on the fixture's twenty-weapon catalogue, checking
 * the live objects and the preference text they leave behind. Both load their state on first use,
 * so a test that needs particular saved values writes the keys before its first call to
 * Inventory() or Currency. A first use with nothing saved grants the start stock, which is the
 * baseline of the numbers expected here: 1000 coins, four armour items, two grenades and weapons
 * 1, 4, 8 and 15. Loops that need that baseline again call FreshStart(), and tests about missing
 * or shipped content reset the process state themselves.
 */
#include <gtest/gtest.h>

#include "inventory/CatalogueFixture.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

using Source::Scripts::Inventory::Currency;
using Source::Scripts::Inventory::InventoryItem;
using Source::Scripts::Inventory::InventorySystem;

// The helpers ask for the instance on every call instead of keeping a reference, because
// FreshStart() drops all process state in the middle of some tests.
class InventoryTest : public Testing::CatalogueFixture {
 protected:
  static InventorySystem& Inventory() { return InventorySystem::Instance(); }
  // Ignores the result of TryGetItem, which is false for a weapon that has only parts although the
  // record is still handed out. A null return therefore means no record at all, not "not owned".
  static const InventoryItem* Record(int id) {
    InventoryItem* item = nullptr;
    Inventory().TryGetItem(id, item);
    return item;
  }
  // Index 0 is the primary slot and 1 the secondary. An empty slot gives -1, since 0 is a valid
  // weapon id.
  static int EquippedId(int slotIndex) {
    const InventoryItem* item = Inventory().WeaponsForBattle()[static_cast<std::size_t>(slotIndex)];
    return item ? item->id : -1;
  }
};

TEST_F(InventoryTest, FirstStartGrantsStartWeaponsCoinsArmourAndGrenades) {
  EXPECT_EQ(Currency::Balance(), 1000);
  // Reading the balance is enough to store the start coins; an unwritten key would read as -999
  // here.
  EXPECT_EQ(GetInt("C"), 1000);
  EXPECT_EQ(Inventory().ArmorItemsCount(), 4);
  EXPECT_EQ(Inventory().GrenadesCount(), 2);
  EXPECT_EQ(GetInt("ArmorCountKey"), 4);
  EXPECT_EQ(GetInt("GrenadesCountKey"), 2);
  EXPECT_EQ(GetString("I"), "");
  // Marks the records as being in the current format, so that the next run does not migrate them
  // as older ones.
  EXPECT_EQ(GetInt("Version125Key"), 1);

  // The last start weapon of each slot ends up equipped: 8 (primary) and 15 (secondary).
  EXPECT_EQ(EquippedId(0), 8);
  EXPECT_EQ(EquippedId(1), 15);
  struct Case {
    int id;
    const char* stored;
  };
  // The fields are id, parts, equipped, tier and owned. Weapons 1 and 4 are owned but unmarked
  // because 8 and 15 took their slots.
  for (const Case& c : {Case{1, "1;0;False;1;True"}, Case{4, "4;0;False;1;True"}, Case{8, "8;0;True;1;True"},
                        Case{15, "15;0;True;1;True"}}) {
    SCOPED_TRACE(c.id);
    const InventoryItem* item = Record(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isHaveItem);
    EXPECT_EQ(item->currentTierNumber, 1);
    EXPECT_EQ(GetString("I" + std::to_string(c.id)), c.stored);
  }
  EXPECT_EQ(Inventory().Weapons().size(), 4u);
}

// The reset drops the catalogue overrides the fixture installed, so the data comes from the
// content folder. The root has to be set before the first read of the game data.
TEST_F(InventoryTest, ShippedContentFirstStart) {
  // The shipped catalogue, not the fixture's: the start weapons it lists are granted and equipped.
  Engine::ResetRegistry::ResetAll();
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  const auto& start = zn_GameData::InstanceOrDefaults().StartWeapons;
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(start.empty());
  for (int id : start) {
    SCOPED_TRACE(id);
    InventoryItem* item = nullptr;
    EXPECT_TRUE(InventorySystem::Instance().TryGetItem(id, item));
  }
  EXPECT_EQ(Currency::Balance(), zn_GameData::InstanceOrDefaults().StartCoinsValue);
  EXPECT_NE(InventorySystem::Instance().WeaponsForBattle()[0], nullptr);
  EXPECT_NE(InventorySystem::Instance().WeaponsForBattle()[1], nullptr);
}

TEST_F(InventoryTest, OwnershipStatusOfRecords) {
  // Weapon 2: levels need 0, 10, 20, 35 parts and cost 500, 1000, 1500, 2000 coins.
  Inventory().AddWeaponParts(2, 10);
  // New records go to the end of the list, after the four start weapons. The pointer is kept for
  // the whole test, so the later checks also show that buying and upgrading change this same
  // record in place.
  const InventoryItem* parts = Inventory().Weapons().back().get();
  EXPECT_FALSE(parts->isHaveItem);
  EXPECT_EQ(parts->currentPartsCount, 10);
  EXPECT_EQ(parts->partsToNextUpgradeCount, 10);
  // No upgrade price is given until the weapon is owned; after the purchase below it becomes 1000.
  EXPECT_EQ(parts->priceToNextUpgrade, 0);
  EXPECT_FALSE(parts->isCanUpgrade);
  // The cap is the sum for all levels still ahead, 10 + 20 + 35, and the 10 parts already
  // collected are not taken off it.
  EXPECT_EQ(parts->maxPartsCount, 65);
  EXPECT_EQ(GetString("I2"), "2;10;False;1;False");
  EXPECT_TRUE(Inventory().IsHaveRecord(2));
  InventoryItem* item = nullptr;
  EXPECT_FALSE(Inventory().TryGetItem(2, item));
  EXPECT_EQ(item, parts);

  // Buying it keeps the parts and makes it upgradeable at once.
  Inventory().AddWeapon(2);
  EXPECT_TRUE(parts->isHaveItem);
  EXPECT_EQ(parts->currentPartsCount, 10);
  EXPECT_EQ(parts->priceToNextUpgrade, 1000);
  EXPECT_TRUE(parts->isCanUpgrade);

  Inventory().UpgradeWeapon(2);
  EXPECT_EQ(parts->currentTierNumber, 2);
  // The upgrade spends the 10 parts it needed, and the cap falls to 20 + 35 = 55.
  EXPECT_EQ(parts->currentPartsCount, 0);
  EXPECT_EQ(parts->partsToNextUpgradeCount, 20);
  EXPECT_EQ(parts->maxPartsCount, 55);
  EXPECT_FALSE(parts->isCanUpgrade);
  EXPECT_EQ(GetString("I2"), "2;0;False;2;True");

  Inventory().UpgradeWeaponToMax(2);
  EXPECT_EQ(parts->currentTierNumber, 4);
  EXPECT_TRUE(parts->isMaxUpgrade);
  // The levels the parts did not cover are the arsenal's to charge in coins; no debt of parts is
  // kept, or later parts rewards would vanish into it instead of turning into coins.
  EXPECT_EQ(parts->currentPartsCount, 0);
  EXPECT_EQ(parts->maxPartsCount, 0);
  EXPECT_EQ(GetString("I2"), "2;0;False;4;True");
  int surplus = -1;
  // At the last level the cap is 0, so all 5 offered parts are surplus.
  EXPECT_TRUE(Inventory().IsMaxWeaponPartsBecame(2, 5, surplus));
  EXPECT_EQ(surplus, 5);
}

TEST_F(InventoryTest, PartsCapReportsTheSurplus) {
  struct Case {
    int parts;  // already collected, weapon 2 owned at its first level (cap 65)
    int add;
    bool over;
    int surplus;
  };
  Inventory().AddWeapon(2);
  // Reaching the cap exactly is not over it: 60 + 5 = 65 fits, while 60 + 6 = 66 leaves a surplus
  // of 1.
  for (const Case& c : {Case{0, 65, false, 0}, Case{60, 5, false, 0}, Case{60, 6, true, 1}, Case{65, 30, true, 30}}) {
    SCOPED_TRACE(c.parts * 1000 + c.add);
    InventoryItem* item = nullptr;
    Inventory().TryGetItem(2, item);
    // Set directly on the live record, so each case starts from its own count whatever the
    // previous one left.
    item->currentPartsCount = c.parts;
    int surplus = -1;
    EXPECT_EQ(Inventory().IsMaxWeaponPartsBecame(2, c.add, surplus), c.over);
    EXPECT_EQ(surplus, c.surplus);
  }
  // No record yet: measured against the record the parts would create (cap 65 for weapon 6).
  int surplus = -1;
  // 70 - 65 = 5. The question alone must not create the record, which the check after it confirms.
  EXPECT_TRUE(Inventory().IsMaxWeaponPartsBecame(6, 70, surplus));
  EXPECT_EQ(surplus, 5);
  EXPECT_FALSE(Inventory().IsHaveRecord(6));
  EXPECT_FALSE(Inventory().IsMaxWeaponPartsBecame(999, 70, surplus));
}

// Weapon 5 has a single level, so there is no next level to collect for and the cap is an empty
// sum.
TEST_F(InventoryTest, SingleLevelWeaponWithoutOwnershipHasNothingToCollect) {
  Inventory().AddWeaponParts(5, 3);
  const InventoryItem* item = Inventory().Weapons().back().get();
  EXPECT_EQ(item->id, 5);
  EXPECT_EQ(item->partsToNextUpgradeCount, 0);
  EXPECT_EQ(item->maxPartsCount, 0);
}

TEST_F(InventoryTest, EquipReplacesTheWeaponOfTheSameSlot) {
  int equippedEvents = 0;
  // Fires for the weapon that is equipped, not for weapon 8, which gives way to it.
  auto sub = Inventory().WeaponEquipped.Subscribe([&](const InventoryItem& item) {
    ++equippedEvents;
    EXPECT_EQ(item.id, 1);
  });
  Inventory().Equip(1);
  EXPECT_EQ(equippedEvents, 1);
  EXPECT_EQ(EquippedId(0), 1);
  EXPECT_EQ(EquippedId(1), 15);
  EXPECT_EQ(GetString("I1"), "1;0;True;1;True");
  // The displaced weapon's record is rewritten as well; otherwise two primaries would be marked as
  // equipped after a restart.
  EXPECT_EQ(GetString("I8"), "8;0;False;1;True");
  EXPECT_EQ(Inventory().GetItemInSlot(GunSlot::Primary)->id, 1);
  EXPECT_EQ(Inventory().GetItemInSlot(GunSlot::Secondary)->id, 15);
  EXPECT_EQ(Inventory().GetItemInSlot(GunSlot::None), nullptr);
}

TEST_F(InventoryTest, TiersAndCurrentUpgrade) {
  Inventory().AddWeapon(7);  // default tier 2
  Inventory().AddWeaponParts(9, 1);
  InventoryItem* nine = nullptr;
  Inventory().TryGetItem(9, nine);
  nine->currentTierNumber = 3;  // a record of parts alone at a higher tier counts as purchased
  // Weapons 8 and 15 are in the slots, both at tier 1; owning weapon 7 does not count until it is
  // equipped.
  EXPECT_EQ(Inventory().MaxEquippedWeaponTier(), 1);
  EXPECT_EQ(Inventory().MaxPurchasedWeaponTier(), 3);
  Inventory().Equip(7);
  EXPECT_EQ(Inventory().MaxEquippedWeaponTier(), 2);

  GunUpgradeParameters level;
  ASSERT_TRUE(Inventory().TryGetCurrentUpgrade(7, level));
  // Levels are counted from the weapon's default tier: weapon 7 starts at tier 2, so tier 2 is its
  // first level.
  EXPECT_EQ(level.Damage, 10);  // level 0
  EXPECT_FALSE(Inventory().TryGetCurrentUpgrade(3, level));
}

TEST_F(InventoryTest, StoredTierOutsideTheLevelTableStaysInside) {
  SetString("I", "");
  for (int id : {1, 4, 8, 15}) SetString("I" + std::to_string(id), std::to_string(id) + ";0;False;1;True");
  SetString("I3", "3;0;True;9;True");  // four levels only
  // Without this key the records would be taken for the older format and migrated.
  Engine::PlayerPrefs::SetInt("Version125Key", 1);
  GunUpgradeParameters level;
  ASSERT_TRUE(Inventory().TryGetCurrentUpgrade(3, level));
  // Tier 9 would be index 8 in a table of four levels; it is held at index 3, whose damage is 10 +
  // 3.
  EXPECT_EQ(level.Damage, 13);  // the last level
  EXPECT_TRUE(Record(3)->isMaxUpgrade);
  EXPECT_EQ(Record(3)->maxPartsCount, 0);
}

TEST_F(InventoryTest, ArmourStock) {
  struct Case {
    const char* name;
    void (InventorySystem::*op)();
    int memory;
    int stored;
  };
  // Both operations bring the stock down to 99 before changing it. From 120, equipping gives 99 -
  // 1 = 98, and unequipping gives 99 + 1 = 100 in memory, of which 99 is stored.
  for (const Case& c : {Case{"equip", &InventorySystem::EquipArmor, 98, 98},
                        Case{"unequip", &InventorySystem::UnEquipArmor, 100, 99}}) {
    SCOPED_TRACE(c.name);
    FreshStart();
    Inventory().AddArmorItem(116);  // 4 + 116: 120 in memory, 99 stored
    EXPECT_EQ(Inventory().ArmorStock(), 120);
    EXPECT_EQ(GetInt("ArmorCountKey"), 99);
    EXPECT_EQ(Inventory().ArmorItemsCount(), 99);
    (Inventory().*c.op)();
    EXPECT_EQ(Inventory().ArmorStock(), c.memory);
    EXPECT_EQ(GetInt("ArmorCountKey"), c.stored);
  }
}

TEST_F(InventoryTest, ArmourNeverGoesBelowZero) {
  // Four items are in stock, so the last two calls find nothing to take.
  for (int i = 0; i < 6; ++i) Inventory().EquipArmor();
  EXPECT_EQ(Inventory().ArmorStock(), 0);
  EXPECT_FALSE(Inventory().IsHaveArmorItems());
  EXPECT_EQ(GetInt("ArmorCountKey"), 0);
}

TEST_F(InventoryTest, GrenadesTakenIntoBattleAndSpent) {
  int updates = 0;
  auto sub = Inventory().ConsumableUpdated.Subscribe([&] { ++updates; });
  Inventory().AddGrenades(3);  // 2 + 3
  EXPECT_EQ(updates, 1);
  Inventory().EquipGrenadeInBattle();
  EXPECT_EQ(Inventory().GrenadesCountInBattle, 3);  // the launcher's magazine
  for (int i = 0; i < 3; ++i) Inventory().SpendGrenade();
  EXPECT_EQ(Inventory().GrenadesCount(), 2);
  EXPECT_EQ(GetInt("GrenadesCountKey"), 2);
  EXPECT_FALSE(Inventory().IsHaveGrenadesInBattle());
  Inventory().SpendGrenade();  // nothing loaded: nothing spent
  EXPECT_EQ(Inventory().GrenadesCount(), 2);
  // One update comes from AddGrenades and three from the rest; the spend with nothing loaded adds
  // none.
  EXPECT_EQ(updates, 4);

  Inventory().AddGrenades(200);
  // The stock in memory goes past 99, but the saved value and GrenadesCount() stop there.
  EXPECT_EQ(Inventory().GrenadeStock(), 202);
  EXPECT_EQ(GetInt("GrenadesCountKey"), 99);
  EXPECT_EQ(Inventory().GrenadesCount(), 99);
}

TEST_F(InventoryTest, AddItemByKind) {
  struct Case {
    ItemType type;
    int id;
    int count;
    int armour;
    int grenades;
    bool ownsWeapon3;
    int parts3;
  };
  // Each case starts from 4 armour items and 2 grenades. MGL adds to the grenades, 2 + 2 = 4, and
  // the last two kinds change none of the values checked.
  for (const Case& c : {Case{ItemType::Armor, 0, 3, 7, 2, false, 0}, Case{ItemType::Grenade, 0, 3, 4, 5, false, 0},
                        Case{ItemType::MGL, 0, 2, 4, 4, false, 0}, Case{ItemType::Weapon, 3, 1, 4, 2, true, 0},
                        Case{ItemType::WeaponPart, 3, 12, 4, 2, false, 12},
                        Case{static_cast<ItemType>(5), 3, 9, 4, 2, false, 0},
                        Case{static_cast<ItemType>(6), 3, 9, 4, 2, false, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    FreshStart();
    Inventory().AddItem(c.type, c.id, c.count);
    EXPECT_EQ(Inventory().ArmorItemsCount(), c.armour);
    EXPECT_EQ(Inventory().GrenadesCount(), c.grenades);
    InventoryItem* item = nullptr;
    EXPECT_EQ(Inventory().TryGetItem(3, item), c.ownsWeapon3);
    // Tells a parts-only record from no record, as TryGetItem returns false for both.
    EXPECT_EQ(item ? item->currentPartsCount : 0, c.parts3);
  }
}

// Catalogue ids run from 0 to 19, so 42 and -1 lie beyond either end. A refused id must leave
// neither a record nor a stored key.
TEST_F(InventoryTest, UnknownWeaponsAreRefused) {
  Engine::LogCapture log;
  Inventory().AddWeapon(42);
  Inventory().AddWeaponParts(-1, 5);
  EXPECT_FALSE(Inventory().IsHaveRecord(42));
  EXPECT_FALSE(Inventory().IsHaveRecord(-1));
  EXPECT_FALSE(Has("I42"));
  EXPECT_TRUE(log.Contains("weapon 42 is not in the catalogue"));
}

TEST_F(InventoryTest, UpgradeToMaxOfAWeaponNotOwnedEnds) {
  Inventory().AddWeaponParts(2, 10);
  Engine::LogCapture log;
  // The call has to return even though the weapon can never reach its last level this way, and it
  // leaves tier and parts untouched.
  Inventory().UpgradeWeaponToMax(2);
  InventoryItem* item = nullptr;
  EXPECT_FALSE(Inventory().TryGetItem(2, item));
  EXPECT_EQ(item->currentTierNumber, 1);
  EXPECT_EQ(item->currentPartsCount, 10);
  EXPECT_TRUE(log.Contains("not owned"));
}

// ---- Coins --------------------------------------------------------------------------------------

TEST_F(InventoryTest, CoinBalance) {
  std::vector<int> deltas;
  // Subscribed before the first balance read, so the event raised by loading is recorded too, as a
  // change of 0. The refused removal raises no event.
  auto sub = Currency::Updated().Subscribe([&](int d) { deltas.push_back(d); });
  EXPECT_EQ(Currency::Balance(), 1000);
  Currency::AddCurrency(250);
  Currency::RemoveCurrency(2000);  // more than the balance: ignored
  Currency::RemoveCurrency(50);
  EXPECT_EQ(Currency::Balance(), 1200);
  EXPECT_EQ(GetInt("C"), 1200);
  EXPECT_EQ(deltas, (std::vector<int>{0, 250, -50}));  // loading counts as no change
}

TEST_F(InventoryTest, StoredBalanceWinsOverStartCoins) {
  Engine::PlayerPrefs::SetInt("C", 37);
  EXPECT_EQ(Currency::Balance(), 37);
  Currency::AddCurrency(2'147'483'640);
  // 37 + 2147483640 would be 30 above the largest int.
  EXPECT_EQ(Currency::Balance(), 2'147'483'647);  // saturates instead of wrapping to a negative balance
}

TEST_F(InventoryTest, NewPlayerWithoutGameDataStartsWithTheDefaultCoins) {
  Engine::ResetRegistry::ResetAll();
  Testing::TempDir empty("korvex-no-content");
  Engine::Resources::SetContentRoot(empty.Path());
  Engine::LogCapture log;
  // The reset removed the fixture's game data and the empty folder offers none, so the coins come
  // from the built-in defaults.
  EXPECT_EQ(zn_GameData::Instance(), nullptr);
  EXPECT_EQ(Currency::Balance(), 1000);
  EXPECT_EQ(GetInt("C"), 1000);
}

TEST_F(InventoryTest, AdvertForCoinsWithoutAnAdvertServiceIsLogged) {
  Engine::LogCapture log;
  bool paid = false;
  Currency::TryAddCurrencyForAds([&] { paid = true; });
  EXPECT_FALSE(paid);
  EXPECT_TRUE(log.Contains("ShowRewardedAdsThread: "));

  Currency::SetRewardedAdvertShower([](std::function<void()> onWatched) { onWatched(); });
  Currency::TryAddCurrencyForAds([&] { paid = true; });
  EXPECT_TRUE(paid);

  Currency::SetRewardedAdvertShower([](std::function<void()>) { throw std::runtime_error("plug-in missing"); });
  log.Clear();
  // The exception must not leave this call; its text ends up in the log behind the usual prefix.
  Currency::TryAddCurrencyForAds([] {});
  EXPECT_TRUE(log.Contains("ShowRewardedAdsThread: plug-in missing"));
}

}  // namespace
