// Records written by older versions, damaged records, and a restart on the same saved data.
#include <gtest/gtest.h>

#include "inventory/CatalogueFixture.h"
#include "inventory/Currency.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventorySystem.h"
#include "platform/core/Log.h"

namespace {

using Source::Scripts::Inventory::Currency;
using Source::Scripts::Inventory::InventoryItem;
using Source::Scripts::Inventory::InventorySystem;
using Source::Scripts::Inventory::ParseWeaponRecord;

class StoredRecordsTest : public Testing::CatalogueFixture {
 protected:
  static InventorySystem& Inventory() { return InventorySystem::Instance(); }
  static int EquippedId(int slotIndex) {
    const InventoryItem* item = Inventory().WeaponsForBattle()[static_cast<std::size_t>(slotIndex)];
    return item ? item->id : -1;
  }
  // A player of the current format who owns the start weapons, 8 and 15 equipped.
  static void CurrentPlayer() {
    Engine::PlayerPrefs::SetInt("Version125Key", 1);
    SetString("I", "");
    SetString("I1", "1;0;False;1;True");
    SetString("I4", "4;0;False;1;True");
    SetString("I8", "8;0;True;1;True");
    SetString("I15", "15;0;True;1;True");
  }
};

TEST_F(StoredRecordsTest, RecordTextReading) {
  struct Case {
    const char* text;
    bool reads;
    int parts;
    bool equipped;
  };
  for (const Case& c : {Case{"7;12;True;2;True", true, 12, true}, Case{"7;12;true;2;TRUE", true, 12, true},
                        Case{"7;12;False;2;True;", true, 12, false}, Case{"7;12;False;2;True;extra;9", true, 12, false},
                        Case{" 7 ; 12 ;False;2;True", true, 12, false}, Case{"7;12;yes;2;True", false, 0, false},
                        Case{"7;1x;True;2;True", false, 0, false}, Case{"7;12;True;2", false, 0, false},
                        Case{"", false, 0, false}, Case{"7;99999999999;True;2;True", false, 0, false}}) {
    SCOPED_TRACE(c.text);
    const auto fields = ParseWeaponRecord(c.text);
    ASSERT_EQ(fields.has_value(), c.reads);
    if (!fields) continue;
    EXPECT_EQ(fields->id, 7);
    EXPECT_EQ(fields->currentPartsCount, c.parts);
    EXPECT_EQ(fields->isEquipped, c.equipped);
    EXPECT_EQ(fields->currentTierNumber, 2);
    EXPECT_TRUE(fields->isHaveItem);
  }
}

TEST_F(StoredRecordsTest, OlderRecordsMigrateToTheTieredFormat) {
  // Records before tiers: id; unused; parts collected; parts needed; equipped.
  SetString("I", "");
  SetString("I1", "1;0;5;5;False");
  SetString("I4", "4;0;5;5;True");
  SetString("I8", "8;0;5;5;True");
  SetString("I15", "15;0;5;5;True");
  SetString("I7", "7;0;12;10;True");  // owned, a second equipped secondary after weapon 4
  SetString("I3", "3;0;4;10;True");   // not owned: keeps its flag, tier 0
  SetString("I2", "2;0;9;9;True");    // equipped primary before weapon 8 in catalogue order
  for (int i = 0; i < 3; ++i) SetString("AID" + std::to_string(i), "old armour");

  InventorySystem& inventory = Inventory();

  struct Case {
    const char* key;
    const char* stored;
  };
  for (const Case& c : {Case{"I7", "7;12;False;2;True;"}, Case{"I3", "3;4;True;0;False;"},
                        Case{"I2", "2;9;True;1;True;"}, Case{"I8", "8;5;False;1;True;"},
                        Case{"I4", "4;5;True;1;True;"}, Case{"I1", "1;5;False;1;True;"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(GetString(c.key), c.stored);
  }
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Has("AID" + std::to_string(i)));
  EXPECT_EQ(GetInt("Version125Key"), 1);
  // The first owned and equipped weapon of each slot, in catalogue order, stays equipped.
  EXPECT_EQ(EquippedId(0), 2);
  EXPECT_EQ(EquippedId(1), 4);
  EXPECT_EQ(inventory.Weapons().size(), 7u);
}

TEST_F(StoredRecordsTest, MigratedPartsOnlyRecordStartsAtTheFirstLevelWhenBought) {
  SetString("I", "");
  for (int id : {1, 4, 8, 15}) SetString("I" + std::to_string(id), std::to_string(id) + ";0;1;1;False");
  SetString("I3", "3;0;4;10;False");
  Inventory().AddWeapon(3);
  InventoryItem* item = nullptr;
  ASSERT_TRUE(Inventory().TryGetItem(3, item));
  EXPECT_EQ(item->currentTierNumber, 1);
  EXPECT_EQ(item->currentPartsCount, 4);
  GunUpgradeParameters level;
  ASSERT_TRUE(Inventory().TryGetCurrentUpgrade(3, level));
  EXPECT_EQ(level.Damage, 10);
}

TEST_F(StoredRecordsTest, MigrationRunsOnce) {
  CurrentPlayer();
  SetString("I9", "9;0;30;10;True");  // would read as an older record, but the version key says current
  Engine::LogCapture log;
  Inventory();
  EXPECT_EQ(GetString("I9"), "9;0;30;10;True");
  EXPECT_TRUE(log.Contains("cannot read the record I9"));
}

TEST_F(StoredRecordsTest, DamagedOlderRecordIsLeftAndTheRestMigrates) {
  SetString("I", "");
  for (int id : {1, 4, 8, 15}) SetString("I" + std::to_string(id), std::to_string(id) + ";0;1;1;True");
  SetString("I6", "6;0;many;10;True");
  Engine::LogCapture log;
  Inventory();
  EXPECT_EQ(GetString("I6"), "6;0;many;10;True");
  EXPECT_TRUE(log.Contains("cannot read the older record I6"));
  EXPECT_EQ(GetString("I1"), "1;1;True;1;True;");
  EXPECT_EQ(GetString("I8"), "8;1;False;1;True;");  // the second equipped primary gives way
}

TEST_F(StoredRecordsTest, MigrationWaitsForARunWithTheWeaponCatalogue) {
  SetString("I", "");
  for (int id : {1, 4, 8, 15}) SetString("I" + std::to_string(id), std::to_string(id) + ";0;1;1;True");
  SetString("I7", "7;0;12;10;True");
  const WeaponData shipped = weapons_;
  weapons_ = WeaponData{};  // a run whose weapon catalogue did not load
  Restart();
  Engine::LogCapture log;
  Inventory();
  EXPECT_FALSE(Has("Version125Key"));
  EXPECT_EQ(GetString("I7"), "7;0;12;10;True");

  weapons_ = shipped;
  Restart();
  Inventory();
  EXPECT_EQ(GetInt("Version125Key"), 1);
  EXPECT_EQ(GetString("I7"), "7;12;False;2;True;");  // weapon 4 keeps the secondary slot
}

TEST_F(StoredRecordsTest, DamagedRecordCostsNothingElse) {
  CurrentPlayer();
  SetString("I2", "2;30;False;3;True");
  SetString("I8", "8;0;True;one;True");  // the equipped primary cannot be read
  Engine::LogCapture log;
  InventorySystem& inventory = Inventory();
  EXPECT_EQ(GetString("I8"), "8;0;True;one;True");  // kept for support, not rewritten
  EXPECT_TRUE(log.Contains("cannot read the record I8"));
  InventoryItem* item = nullptr;
  ASSERT_TRUE(inventory.TryGetItem(2, item));
  EXPECT_EQ(item->currentTierNumber, 3);
  EXPECT_EQ(item->currentPartsCount, 30);
  // The primary slot is not left empty: the first owned primary weapon takes it.
  EXPECT_EQ(EquippedId(0), 1);
  EXPECT_EQ(EquippedId(1), 15);
  EXPECT_TRUE(log.Contains("no weapon was equipped in the Primary slot"));
}

TEST_F(StoredRecordsTest, TwoEquippedRecordsOfOneSlotLeaveOneMarkAndTheChoiceLasts) {
  CurrentPlayer();
  SetString("I2", "2;0;True;1;True");    // a second equipped primary, before weapon 8 in catalogue order
  SetString("I17", "17;5;True;1;False");  // marked, but only parts: never taken into battle
  EXPECT_EQ(EquippedId(0), 8);            // the later record takes the slot
  EXPECT_EQ(EquippedId(1), 15);
  EXPECT_EQ(GetString("I2"), "2;0;False;1;True");

  Inventory().AddWeapon(0);
  Inventory().Equip(0);
  Restart();
  EXPECT_EQ(EquippedId(0), 0);  // the player's choice, not the stale mark of weapon 2
  EXPECT_EQ(EquippedId(1), 15);
}

TEST_F(StoredRecordsTest, MissingStartWeaponIsGrantedAgainKeepingTheOthersProgress) {
  CurrentPlayer();
  SetString("I1", "1;7;False;3;True");
  Engine::PlayerPrefs::DeleteKey("I15");
  Inventory();
  InventoryItem* item = nullptr;
  ASSERT_TRUE(Inventory().TryGetItem(1, item));
  EXPECT_EQ(item->currentTierNumber, 3);
  EXPECT_EQ(item->currentPartsCount, 7);
  ASSERT_TRUE(Inventory().TryGetItem(15, item));
  EXPECT_EQ(GetString("I15"), "15;0;True;1;True");
}

TEST_F(StoredRecordsTest, RestartFindsEverythingAsItWas) {
  Currency::AddCurrency(4321);
  Inventory().AddWeaponParts(2, 10);
  Inventory().AddWeapon(2);
  Inventory().UpgradeWeapon(2);
  Inventory().AddWeaponParts(6, 4);
  Inventory().Equip(2);
  Inventory().Equip(4);
  Inventory().AddArmorItem(3);
  Inventory().AddGrenades(5);

  struct Snapshot {
    int id, tier, parts;
    bool owned, equipped;
    bool operator==(const Snapshot&) const = default;
  };
  auto snapshot = [] {
    std::vector<Snapshot> all;
    for (const auto& item : InventorySystem::Instance().Weapons()) {
      all.push_back({item->id, item->currentTierNumber, item->currentPartsCount, item->isHaveItem, item->isEquipped});
    }
    std::sort(all.begin(), all.end(), [](const Snapshot& a, const Snapshot& b) { return a.id < b.id; });
    return all;
  };
  const auto before = snapshot();
  Restart();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(Currency::Balance(), 5321);
  EXPECT_EQ(EquippedId(0), 2);
  EXPECT_EQ(EquippedId(1), 4);
  EXPECT_EQ(Inventory().ArmorItemsCount(), 7);
  EXPECT_EQ(Inventory().GrenadesCount(), 7);
}

}  // namespace
