// The arsenal's rules without a window: tile order and looks, the characteristics, which buttons a
// weapon offers, and what buying, upgrading, equipping and parts for an advert do to the save.
#include <gtest/gtest.h>

#include "arsenal/ArsenalModel.h"
#include "arsenal/ArsenalTileView.h"
#include "arsenal/ArsenalWeaponInfo.h"
#include "arsenal/Rotator.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "localization/LocalizationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "progression/ProgressionFixture.h"

namespace {

using namespace Source::Scripts::UI::Windows::Arsenal;
using Source::Scripts::Inventory::Currency;
using Source::Scripts::Inventory::InventoryItem;
using Source::Scripts::Inventory::InventorySystem;

// Runs the model against a small weapon catalogue and the shared inventory, with no window. The
// save starts with weapons 8, 1 and 15 owned, of which 8 and 15 are equipped in the primary and
// secondary slots. The expected orders, prices and part counts in the tests rest on the catalogue
// built here, so a change to it moves many of them.
class ArsenalTest : public Testing::ProgressionFixture {
 protected:
  ArsenalTest() {
    // Primary weapons with tiers and prices that sort apart: 6 is rare (tier 2), 10 legendary,
    // 12 comes from the battle pass and 14 from the daily rewards.
    weapons_.allWeapons[6] = Testing::MakeWeapon(6, GunSlot::Primary, 2, {0, 15, 30, 50}, 300);
    weapons_.allWeapons[10] = Testing::MakeWeapon(10, GunSlot::Primary, 3, {0, 20, 40, 60}, 200);
    weapons_.allWeapons[2].upgrades[0].priceForUpgrade = 900;
    weapons_.allWeapons[12].isFromBattlePass = true;
    weapons_.allWeapons[14].isFromDailyReward = true;
    // Comes last, so that the catalogue is installed with the edits above in it.
    InstallCatalogue();
  }

  static InventoryItem* Record(int id) {
    // The pointer stays null when the save has no record of the weapon. A record alone does not
    // mean ownership, since parts can be collected first; isHaveItem tells the two apart.
    InventoryItem* item = nullptr;
    InventorySystem::Instance().TryGetItem(id, item);
    return item;
  }
  static std::vector<int> TileIds(const ArsenalModel& model) {
    std::vector<int> ids;
    for (const ArsenalItemData* tile : model.Tiles()) ids.push_back(tile->id());
    return ids;
  }
  // A rewarded-advert service that reports every advert as watched.
  static void AdvertsAreWatched() {
    // The callback runs at once, inside the call, so a test can check the granted parts on its
    // next line.
    Currency::SetRewardedAdvertShower([](std::function<void()> onWatched) { onWatched(); });
  }
};

TEST_F(ArsenalTest, ShotsPerMinuteAreRoundedToFive) {
  struct Case {
    int value, rounded;
  };
  // Values go to the nearest multiple of five: 612 is two above 610 and drops to it, while 613 is
  // two below 615 and rises.
  for (const Case& c : {Case{0, 0}, Case{600, 600}, Case{611, 610}, Case{612, 610}, Case{613, 615}, Case{617, 615},
                        Case{618, 620}, Case{619, 620}, Case{667, 665}}) {
    EXPECT_EQ(RoundToFive(c.value), c.rounded) << c.value;
  }
  // The rate is 60 divided by the seconds between shots, so 0.1 gives 600. Zero has to be caught
  // before the division.
  EXPECT_EQ(ShotsPerMinute(0.1f), 600);
  EXPECT_EQ(ShotsPerMinute(0.09f), 665);  // 666.7 -> 667 -> 665
  EXPECT_EQ(ShotsPerMinute(0.0f), 0) << "a weapon without a fire rate shows 0, not infinity";
}

TEST_F(ArsenalTest, CharacteristicsShowTheOwnedLevel) {
  weapons_.allWeapons[8].FireRate = 0.1f;
  weapons_.allWeapons[8].Range = 250;
  weapons_.allWeapons[8].numberOfClips = 4;
  weapons_.allWeapons[8].upgrades[1].bulletsPerClip = 30;
  weapons_.allWeapons[8].upgrades[1].headDamageCoef = 1.5f;
  // The fields above changed after the constructor had installed the catalogue, so it is installed
  // again before the inventory and the model read it.
  InstallCatalogue();
  // Ten parts are exactly what weapon 8 needs for its second level; without them the upgrade would
  // not go through.
  InventorySystem::Instance().AddWeaponParts(8, 10);
  InventorySystem::Instance().UpgradeWeapon(8);  // level 1: damage 11

  ArsenalItemData item{true, &WeaponData::GetWeapon(8), Record(8)};
  const ArsenalWeaponInfo info = ArsenalWeaponInfo::Fill(item);
  struct Row {
    ChareType type;
    const char* value;
    float fill;
  };
  // After one upgrade the values come from upgrades[1]. Ammo shows the clip and the clip times the
  // number of clips, 30 and 30 * 4 = 120, while its bar follows the clip alone. Damage and ammo
  // fill against 100, distance and speed against 1000, so 11 gives 0.11 and 250 gives 0.25.
  const Row expected[] = {{ChareType::Damage, "11", 0.11f},  {ChareType::Distance, "250", 0.25f},
                          {ChareType::Ammo, "30/120", 0.3f}, {ChareType::Speed, "600", 0.6f},
                          {ChareType::Head, "1.5", 0.5f}};
  ASSERT_EQ(info.rows.size(), std::size(expected));
  for (std::size_t i = 0; i < info.rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(info.rows[i].type, expected[i].type);
    EXPECT_EQ(info.rows[i].value, expected[i].value);
    EXPECT_NEAR(info.rows[i].fill, expected[i].fill, 1e-4f);
    EXPECT_FALSE(info.rows[i].caption.empty());
  }
  // A weapon not owned shows its first level.
  ArsenalItemData other{false, &WeaponData::GetWeapon(2), nullptr};
  EXPECT_EQ(DescribeCharacteristic(ChareType::Damage, other).value, "10");
}

TEST_F(ArsenalTest, TilesListOwnedFirstThenByTierUpgradeReadinessAndPrice) {
  InventorySystem::Instance().AddWeapon(6);
  InventorySystem::Instance().AddWeaponParts(8, 10);  // owned start weapon 8 can be upgraded now
  ArsenalModel model;
  model.OnShow();
  // Owned: 8 and 1 at tier 1 (8 upgradeable first), then 6 at tier 2. Not owned, tier 1 by price
  // (500 for most, 900 for 2), then legendary 10.
  EXPECT_EQ(TileIds(model), (std::vector<int>{8, 1, 6, 0, 5, 12, 14, 16, 18, 2, 10}));
  EXPECT_EQ(model.CurrentTab(), GunSlot::Primary);
  ASSERT_NE(model.Selected(), nullptr);
  EXPECT_EQ(model.Selected()->id(), 8) << "the tab opens on its equipped weapon";

  model.SelectTab(GunSlot::Secondary);
  EXPECT_EQ(model.Selected()->id(), 15);
  for (const ArsenalItemData* tile : model.Tiles()) EXPECT_EQ(tile->weaponInfo->slot, GunSlot::Secondary);
}

TEST_F(ArsenalTest, TileLooks) {
  InventorySystem::Instance().AddWeaponParts(2, 4);  // a record of parts alone
  ArsenalModel model;
  model.OnShow();
  struct Case {
    int id;
    bool priceIcon, priceLabel, progressPart, upgradeBar;
    const char* price;
    const char* progress;
    glm::vec4 color;
  };
  // The second number in the progress text is the parts needed for the next level. Weapons 12 and
  // 14 show where they come from in place of a price and lose the coin icon. Weapon 2 has a record
  // with four parts but is not owned, so it keeps its price.
  const Case cases[] = {
      {8, true, false, true, false, "", "0/10", CommonColor},                // owned at its first level
      {2, true, true, true, false, "900", "4/10", CommonColor},             // parts without the weapon
      {6, true, true, true, false, "300", "0/15", RareColor},               // no record: the second level's need
      {10, true, true, true, false, "200", "0/20", LegendaryColor},
      {12, false, true, true, false, "Battle Pass", "0/10", CommonColor},   // from the battle pass
      {14, false, true, true, false, "Daily reward", "0/10", CommonColor},  // from the daily rewards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ArsenalTileView view = DescribeTile(model.Item(c.id));
    EXPECT_EQ(view.name, Tavrin::Localization::LocalizationController::Get(WeaponData::GetWeapon(c.id).Name));
    EXPECT_EQ(view.showPriceIcon, c.priceIcon);
    EXPECT_EQ(view.showPriceLabel, c.priceLabel);
    // The text is compared only where the label shows; the owned weapon 8 has no price to check.
    if (c.priceLabel) {
      EXPECT_EQ(view.priceText, c.price);
    }
    EXPECT_EQ(view.showProgressPart, c.progressPart);
    EXPECT_EQ(view.showUpgradeBar, c.upgradeBar);
    EXPECT_EQ(view.progressText, c.progress);
    EXPECT_EQ(view.tierColor, c.color);
  }
  // A one-level weapon owned: at its maximum, no progress and no upgrade bar.
  InventorySystem::Instance().AddWeapon(5);
  // Weapon 5 was granted after the tiles were built, so the model is shown again to take in the
  // new record.
  model.OnShow();
  const ArsenalTileView single = DescribeTile(model.Item(5));
  EXPECT_FALSE(single.showProgressPart);
  EXPECT_FALSE(single.showUpgradeBar);
  EXPECT_EQ(single.progressText, "0/0");
}

TEST_F(ArsenalTest, ButtonsByOwnershipSourceAndParts) {
  auto& inventory = InventorySystem::Instance();
  // These grants come before OnShow, so the model opens on the finished inventory. Each one puts a
  // weapon into a different state for the table below.
  inventory.AddWeaponParts(8, 10);                                   // 8: owned, upgradeable now
  inventory.AddWeaponParts(16, 65);                                  // 16: not owned, record full
  inventory.AddWeapon(18);                                           // 18: owned, too few parts
  inventory.AddWeapon(0);
  inventory.AddWeaponParts(0, 65);
  inventory.UpgradeWeaponToMax(0);                                   // 0: owned at its last level
  ArsenalModel model;
  model.OnShow();
  struct Case {
    int id;
    bool equip, getParts, buyOrUpgrade, buyMax, priceText;
    SoftButtonState state;
    int price;
    const char* label;
  };
  // A price can be set while its text is hidden: weapon 18 keeps 1000 for the next level, but has
  // too few parts to spend it. Its maximum upgrade is still on offer, since that does not depend
  // on the parts held. Weapon 12 cannot be bought for coins, yet its parts can be collected.
  // Weapon 0 is at its last level, so equipping is all that remains.
  const Case cases[] = {
      {8, false, true, true, true, true, SoftButtonState::Upgrade, 1000, "Upgrade"},   // equipped already
      {18, true, true, false, true, false, SoftButtonState::NotEnoughDetails, 1000, "Not enough parts"},
      {0, true, false, false, false, false, SoftButtonState::NotEnoughDetails, 0, ""},
      {2, false, true, true, true, true, SoftButtonState::Buy, 900, "Buy"},
      {16, false, false, true, true, true, SoftButtonState::Buy, 500, "Buy"},            // parts full
      {12, false, true, false, false, true, SoftButtonState::Buy, 500, "Buy"},           // battle pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The tab comes first, because the tiles on offer are those of the current slot. The assertion
    // on the selection then guards against comparing another weapon's buttons.
    model.SelectTab(WeaponData::GetSlot(c.id));
    model.OnItemClick(c.id);
    ASSERT_EQ(model.Selected()->id(), c.id);
    const ArsenalButtons& b = model.Buttons();
    EXPECT_EQ(b.equip, c.equip);
    EXPECT_EQ(b.getParts, c.getParts);
    EXPECT_EQ(b.buyOrUpgrade, c.buyOrUpgrade);
    EXPECT_EQ(b.buyMaxUpgrade, c.buyMax);
    EXPECT_EQ(b.priceText, c.priceText);
    EXPECT_EQ(b.softButtonState, c.state);
    EXPECT_EQ(b.softPrice, c.price);
    EXPECT_EQ(b.buyOrUpgradeLabel, c.label);
  }
}

TEST_F(ArsenalTest, BuyingTakesThePriceGrantsWithAPopupAndEquips) {
  // One coin short of the 900 that weapon 2 costs, which pins the limit exactly.
  Currency::SetBalance(899);
  ArsenalModel model;
  std::vector<std::string> messages;
  const Engine::Subscription shown = model.PassingMessage.Subscribe([&](const std::string& m) { messages.push_back(m); });
  model.OnShow();
  model.OnItemClick(2);
  model.OnBuyOrUpgradeButtonClicked();
  EXPECT_EQ(Currency::Balance(), 899) << "too few coins: nothing is bought";
  EXPECT_EQ(Record(2), nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{"Not enough coins"}) << "and the player is told why";

  Currency::SetBalance(1000);
  int changes = 0;
  const Engine::Subscription changed = model.Changed.Subscribe([&] { ++changes; });
  model.OnBuyOrUpgradeButtonClicked();
  // 1000 - 900 leaves 100.
  EXPECT_EQ(Currency::Balance(), 100);
  ASSERT_NE(Record(2), nullptr);
  EXPECT_TRUE(Record(2)->isEquipped);
  EXPECT_EQ(InventorySystem::Instance().GetItemInSlot(GunSlot::Primary)->id, 2);
  // A slot holds one equipped weapon, so equipping 2 has to clear the flag on 8 as well.
  EXPECT_FALSE(Record(8)->isEquipped);
  ASSERT_EQ(popups_->shown.size(), 1u);
  EXPECT_EQ(popups_->shown[0].Icon, (RewardItem{ItemType::Weapon, 2, 0}));
  EXPECT_GT(changes, 0);
  EXPECT_FALSE(model.Buttons().equip);
  // The new weapon has no parts yet, so the button moves from buying to an upgrade that cannot be
  // paid for.
  EXPECT_EQ(model.Buttons().softButtonState, SoftButtonState::NotEnoughDetails);
  EXPECT_EQ(model.EquippedIn(GunSlot::Primary)->id(), 2);
}

TEST_F(ArsenalTest, UpgradingWithExactlyEnoughLeavesNoPartsAndTheNextNeeds) {
  // Parts and coins both match the cost of the second level exactly, 10 and 1000, so a strict
  // comparison in either check would refuse the upgrade.
  InventorySystem::Instance().AddWeaponParts(8, 10);
  Currency::SetBalance(1000);
  ArsenalModel model;
  model.OnShow();
  ASSERT_EQ(model.Selected()->id(), 8);
  model.OnBuyOrUpgradeButtonClicked();
  EXPECT_EQ(Currency::Balance(), 0);
  // currentTierNumber counts from one: a single upgrade gives 2, while the values of that level
  // are in upgrades[1].
  EXPECT_EQ(Record(8)->currentTierNumber, 2);
  const ArsenalTileView tile = DescribeTile(*model.Selected());
  // The ten parts were spent and the counter starts again towards the third level, which needs 20
  // parts and 1500 coins.
  EXPECT_EQ(tile.progressText, "0/20");
  EXPECT_EQ(model.Buttons().softButtonState, SoftButtonState::NotEnoughDetails);
  EXPECT_EQ(model.Buttons().softPrice, 1500);
}

TEST_F(ArsenalTest, BuyingAtTheLastLevel) {
  Currency::SetBalance(29999);
  ArsenalModel model;
  std::vector<std::string> messages;
  const Engine::Subscription shown = model.PassingMessage.Subscribe([&](const std::string& m) { messages.push_back(m); });
  model.OnShow();
  model.OnItemClick(2);
  model.OnBuyMaxUpgradeButtonClicked();
  EXPECT_EQ(messages, std::vector<std::string>{"Not enough coins"});
  EXPECT_EQ(Currency::Balance(), 29999);
  EXPECT_EQ(Record(2), nullptr);

  Currency::SetBalance(30000);
  model.OnBuyMaxUpgradeButtonClicked();
  EXPECT_EQ(Currency::Balance(), 2000);
  ASSERT_NE(Record(2), nullptr);
  EXPECT_TRUE(Record(2)->isMaxUpgrade);
  EXPECT_TRUE(Record(2)->isEquipped);
  // Nothing is left to upgrade, so both the offer of the last level and the advert for parts
  // disappear, as for weapon 0 in the button table.
  EXPECT_FALSE(model.Buttons().buyMaxUpgrade);
  EXPECT_FALSE(model.Buttons().getParts);
}

TEST_F(ArsenalTest, PartsForAnAdvert) {
  ArsenalModel model;
  model.OnShow();
  model.OnItemClick(2);
  {
    // The log is captured for this click alone. With no advert service the request ends in a log
    // line and the callback that grants parts never runs.
    Engine::LogCapture log;
    model.OnGetDetailsButtonClicked();
    EXPECT_TRUE(log.Contains("ShowRewardedAdsThread: no rewarded advert service"));
  }
  EXPECT_FALSE(ArsenalModel::IsAdvertAvailable());
  EXPECT_EQ(Record(2), nullptr) << "no advert, no parts";

  AdvertsAreWatched();
  EXPECT_TRUE(ArsenalModel::IsAdvertAvailable());
  model.OnGetDetailsButtonClicked();
  ASSERT_NE(Record(2), nullptr);
  EXPECT_EQ(Record(2)->currentPartsCount, gameData_.WeaponPartsForAdvert);
  // Parts create the record without granting the weapon, so it still has to be bought.
  EXPECT_FALSE(Record(2)->isHaveItem);
  ASSERT_EQ(popups_->shown.size(), 1u);
  EXPECT_EQ(popups_->shown[0].Icon.type, ItemType::WeaponPart);
}

TEST_F(ArsenalTest, AnAdvertEndingAfterTheWindowIsGoneGrantsNothing) {
  std::function<void()> pending;
  // This service keeps the callback instead of running it, so the test can decide when the advert
  // ends.
  Currency::SetRewardedAdvertShower([&](std::function<void()> onWatched) { pending = std::move(onWatched); });
  {
    ArsenalModel model;
    model.OnShow();
    model.OnItemClick(2);
    model.OnGetDetailsButtonClicked();
  }
  // The model was destroyed at the end of the block above, but its callback still exists. Calling
  // it must neither touch the model nor change the save. The assertion comes first because calling
  // an empty std::function throws.
  ASSERT_TRUE(pending);
  pending();
  EXPECT_EQ(Record(2), nullptr);
}

TEST_F(ArsenalTest, TheRotatorTurnsWhileHeldAndResets) {
  auto* weapon = &Engine::GameObject::Create("Weapon");
  auto& rotator = Engine::GameObject::Create("Stage").AddComponent<UI::Shop::Rotator>();
  rotator._defaultRotation = {0.0f, 30.0f, 0.0f};
  rotator.defaultSensitivity = 0.5f;
  // A press with no object is ignored and not remembered, which is why the test presses again once
  // the weapon is set.
  rotator.Press({100.0f, 100.0f});
  EXPECT_FALSE(rotator.IsRotating()) << "nothing to turn yet";
  rotator.SetObject(*weapon);
  // The default turn must not be added a second time, which would give 60 degrees instead of 30.
  rotator.SetObject(*weapon);  // once only
  EXPECT_NEAR(weapon->transform().LocalEulerAngles().y, 30.0f, 1e-3f);

  rotator.Press({100.0f, 100.0f});
  // 20 units at a sensitivity of 0.5 turn the weapon by 10 degrees. Moving right lowers the angle,
  // so 30 becomes 20. The 40 units along y have no effect on it. The turn is applied in the next
  // frame, not in this call.
  rotator.MovePointer({120.0f, 140.0f});  // 20 units along x
  Frames(1);
  EXPECT_NEAR(weapon->transform().LocalEulerAngles().y, 20.0f, 1e-3f);
  Frames(1);
  EXPECT_NEAR(weapon->transform().LocalEulerAngles().y, 20.0f, 1e-3f) << "only movement since the last frame turns";
  rotator.Release();
  // These 80 units would turn the weapon by another 40 degrees if it were still held.
  rotator.MovePointer({200.0f, 140.0f});
  Frames(1);
  EXPECT_NEAR(weapon->transform().LocalEulerAngles().y, 20.0f, 1e-3f);
  rotator.ResetToDefault();
  EXPECT_NEAR(weapon->transform().LocalEulerAngles().y, 30.0f, 1e-3f);
}

}  // namespace
