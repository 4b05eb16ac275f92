/*
 * Checks the weapon catalogue in use: its derived values and flags, its lookups, and how the
 * shared instances of the weapon and game data come to life. Tests of derived values build small
 * catalogues by hand, while the fixture tests load from a content root that they may point at a
 * temporary directory. The two shared instances treat failure differently. Weapon data that failed
 * to load stays empty until a restart, which ResetAll stands for, whereas missing game data is
 * looked for again. The last test covers the printed weapon table.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueFixtures.h"
#include "catalogue/BattlePassItems.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "catalogue/WeaponTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using Source::Scripts::BattlePass::BattlePassItem;
using Source::Scripts::BattlePass::BattlePassItems;
using Source::Scripts::BattlePass::Season;

// Ids equal positions, as the catalogue requires. Each weapon has a single level, with damage 10 +
// i and price 100 × (i + 1), so weapon 1 costs 200.
WeaponData Weapons(int count) {
  WeaponData data;
  for (int i = 0; i < count; ++i) {
    zn_GunInfo w;
    w.id = i;
    w.Name = "Weapon_" + std::to_string(i);
    w.upgrades.push_back({.Damage = 10 + i, .priceForUpgrade = 100 * (i + 1)});
    data.allWeapons.push_back(w);
  }
  return data;
}

// The count is fixed at 1, since only the kind and the id matter to the flags.
RewardItem Reward(ItemType type, int id) { return {type, id, 1}; }

// The two reward lists go in, and the ids that must carry each flag come out. An empty set means
// that no weapon may be marked.
struct FlagCase {
  const char* name;
  std::vector<RewardItem> daily;
  std::vector<RewardItem> pass;
  std::set<int> expectDaily;
  std::set<int> expectPass;
};

// The catalogue has ids 0 to 3, so the ids 40 and -1 belong to no weapon and must be passed over
// without marking one.
TEST(WeaponFlags, FollowWeaponRewardsOnly) {
  const FlagCase cases[] = {
      {"calendar weapon", {Reward(ItemType::Weapon, 2)}, {}, {2}, {}},
      {"pass weapon", {}, {Reward(ItemType::Coins, 0), Reward(ItemType::Weapon, 3)}, {}, {3}},
      {"listed in both", {Reward(ItemType::Weapon, 1)}, {Reward(ItemType::Weapon, 1)}, {1}, {1}},
      {"parts mark nothing", {Reward(ItemType::WeaponPart, 2)}, {Reward(ItemType::WeaponPart, 3)}, {}, {}},
      {"other kinds with a weapon id", {Reward(ItemType::Coins, 1), Reward(ItemType::Armor, 2)}, {Reward(ItemType::Grenade, 3)}, {}, {}},
      {"unknown weapon id", {Reward(ItemType::Weapon, 40)}, {Reward(ItemType::Weapon, -1)}, {}, {}},
  };
  for (const FlagCase& c : cases) {
    WeaponData data = Weapons(4);
    // Flags left from an earlier computation are cleared.
    for (auto& w : data.allWeapons) w.isFromBattlePass = w.isFromDailyReward = true;
    data.ComputeSourceFlags(c.daily, c.pass);
    for (const zn_GunInfo& w : data.allWeapons) {
      // Goes through all four weapons, so a flag set on the wrong weapon fails just as a missing
      // one does.
      EXPECT_EQ(w.isFromDailyReward, c.expectDaily.contains(w.id)) << c.name << ", weapon " << w.id;
      EXPECT_EQ(w.isFromBattlePass, c.expectPass.contains(w.id)) << c.name << ", weapon " << w.id;
    }
  }
}

// A weapon can be upgraded from two levels on. Its price is that of the first level: adding a
// second level at 50 leaves it at 700. Without levels the price is 0.
TEST(WeaponDerivedValues, UpgradeableAndPrice) {
  zn_GunInfo single;
  single.upgrades.push_back({.priceForUpgrade = 700});
  EXPECT_FALSE(single.IsUpgradeable());
  EXPECT_EQ(single.Price(), 700);
  single.upgrades.push_back({.priceForUpgrade = 50});
  EXPECT_TRUE(single.IsUpgradeable());
  EXPECT_EQ(single.Price(), 700);
  EXPECT_EQ(zn_GunInfo{}.Price(), 0);
}

class WeaponDataInstance : public Testing::EngineFixture {};

// An id outside the list, on either side, falls back to weapon 0 instead of failing, while an
// unknown name gives -1. Callers can thus tell a failed name lookup from a hit, but not a failed
// id lookup.
TEST_F(WeaponDataInstance, LookupsOnTheShippedCatalogue) {
  const int count = static_cast<int>(WeaponData::Instance().allWeapons.size());
  // Ends the test early if the list is too short to hold the special weapon that is looked up
  // below.
  ASSERT_GT(count, WeaponData::SpecialWeaponId);
  EXPECT_EQ(WeaponData::GetWeapon(-1).id, 0);
  EXPECT_EQ(WeaponData::GetWeapon(count).id, 0);
  EXPECT_EQ(WeaponData::GetWeapon(count - 1).id, count - 1);
  EXPECT_EQ(WeaponData::GetWeaponID("Weapon_7"), 7);
  EXPECT_EQ(WeaponData::GetWeaponID("Weapon_99"), -1);
  EXPECT_EQ(WeaponData::GetWeaponID(""), -1);
  EXPECT_EQ(WeaponData::GetGunPath(12), "Weapons/Weapon_12");
  EXPECT_EQ(WeaponData::SpecialWeapon().Type, GunType::Launcher);
  EXPECT_EQ(WeaponData::GetSlot(1), WeaponData::GetWeapon(1).slot);
}

// Works out the expected ids from the shipped rewards themselves, so the test follows changes in
// the content. In the battle pass, both the common and the premium reward of a level count.
TEST_F(WeaponDataInstance, FlagsComeFromTheShippedCalendarAndSeasons) {
  std::set<int> daily, pass;
  for (const RewardItem& r : zn_GameData::Instance()->dailyRewards) {
    if (r.type == ItemType::Weapon) daily.insert(r.id);
  }
  for (const BattlePassItem& level : BattlePassItems::Instance().GetItemsFromAllSeasons()) {
    for (const RewardItem& r : {level.common, level.premium}) {
      if (r.type == ItemType::Weapon) pass.insert(r.id);
    }
  }
  // The calendar grants no weapons (it repeats every week); the seasons do.
  ASSERT_FALSE(pass.empty());
  for (const zn_GunInfo& w : WeaponData::Instance().allWeapons) {
    EXPECT_EQ(w.isFromDailyReward, daily.contains(w.id)) << "weapon " << w.id;
    EXPECT_EQ(w.isFromBattlePass, pass.contains(w.id)) << "weapon " << w.id;
  }
}

TEST_F(WeaponDataInstance, BrokenFileIsLoggedOnceAndLeavesAnEmptyCatalogueUntilRestart) {
  Testing::TempDir dir;
  // The entry lacks its required upgrades list, so the loader refuses the whole file.
  Testing::WriteFile(dir / "WeaponData.json", R"({"allWeapons": [{"id": 0}]})");
  Engine::Resources::SetContentRoot(dir.Path());
  {
    Engine::LogCapture log;
    EXPECT_TRUE(WeaponData::Instance().allWeapons.empty());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "WeaponData.json"));
    EXPECT_TRUE(log.Contains("allWeapons[0].upgrades: required field is missing"));
    // An empty catalogue still answers lookups.
    EXPECT_EQ(WeaponData::GetWeapon(5).upgrades.size(), 1u);
    EXPECT_EQ(WeaponData::GetWeaponID("Weapon_0"), -1);
    // Drops the lines of the first failure, so the check for an empty log below concerns only the
    // second access.
    log.Clear();
    // Fixed on disk: the catalogue is not loaded again in this run.
    Testing::WriteFile(dir / "WeaponData.json", CatalogueTesting::TinyWeaponData().dump());
    // Clears the cached file as well, so the catalogue that is still empty must come from
    // WeaponData remembering its failed load.
    Engine::Resources::Clear();
    EXPECT_TRUE(WeaponData::Instance().allWeapons.empty());
    EXPECT_TRUE(log.Lines().empty()) << log.Joined();
  }
  Engine::ResetRegistry::ResetAll();
  // The root is set again after the reset, so the reload reads the corrected file and its two
  // weapons.
  Engine::Resources::SetContentRoot(dir.Path());
  EXPECT_EQ(WeaponData::Instance().allWeapons.size(), 2u);
}

// An override takes the place of the loaded catalogue for static lookups too, until a reset brings
// the content directory back into use.
TEST_F(WeaponDataInstance, OverrideStandsUntilRestart) {
  WeaponData::Override(Weapons(2));
  EXPECT_EQ(WeaponData::Instance().allWeapons.size(), 2u);
  EXPECT_EQ(WeaponData::GetWeapon(1).Price(), 200);
  Engine::ResetRegistry::ResetAll();
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  EXPECT_GT(WeaponData::Instance().allWeapons.size(), 2u);
}

class GameDataInstance : public Testing::EngineFixture {};

// A missing file gives no instance, but InstanceOrDefaults still answers with the default values.
// Once the file exists, the next access loads it without a reset.
TEST_F(GameDataInstance, MissingAssetIsRetriedOnTheNextAccess) {
  Testing::TempDir dir;
  Engine::Resources::SetContentRoot(dir.Path());
  EXPECT_EQ(zn_GameData::Instance(), nullptr);
  EXPECT_EQ(zn_GameData::InstanceOrDefaults().StartCoinsValue, 1000);
  Testing::WriteFile(dir / "GameData.json", CatalogueTesting::TinyGameData().dump());
  Engine::Resources::Clear();  // the resources cache remembers the missing file until cleared
  ASSERT_NE(zn_GameData::Instance(), nullptr);
  EXPECT_EQ(zn_GameData::Instance()->AllScenes.at(0).RealSceneName, "Yard");
}

// All three accesses fail, yet the log holds the fault once, so code that asks in each frame does
// not flood it.
TEST_F(GameDataInstance, BrokenAssetIsReportedOncePerFile) {
  Testing::TempDir dir;
  Testing::WriteFile(dir / "GameData.json", R"({"AllScenes": 3})");
  Engine::Resources::SetContentRoot(dir.Path());
  Engine::LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(zn_GameData::Instance(), nullptr);
  EXPECT_EQ(log.Count("AllScenes: expected a list"), 1u) << log.Joined();
}

// An empty component, needed only because a routine must be started on one.
class Host : public Engine::Component {};

TEST_F(GameDataInstance, AsynchronousLoadHoldsOffTheSynchronousOne) {
  Host& host = Engine::GameObject::Create("loader").AddComponent<Host>();
  EXPECT_FALSE(zn_GameData::isDataCached());
  host.StartRoutine(zn_GameData::LoadAsync());
  // Already true before any frame has run: starting the routine carries it at once as far as
  // marking the load as running.
  EXPECT_TRUE(zn_GameData::isCaching());
  EXPECT_EQ(zn_GameData::Instance(), nullptr);  // no second load while the first runs
  Frames(2);
  EXPECT_FALSE(zn_GameData::isCaching());
  EXPECT_TRUE(zn_GameData::isDataCached());
  EXPECT_NE(zn_GameData::Instance(), nullptr);
  // Takes away only the cached mark. The data itself stays, which is why the next load finishes
  // without a frame in between.
  zn_GameData::OnDisable();
  EXPECT_FALSE(zn_GameData::isDataCached());
  // Already held: the asynchronous load only marks it cached again.
  host.StartRoutine(zn_GameData::LoadAsync());
  EXPECT_TRUE(zn_GameData::isDataCached());
  EXPECT_FALSE(zn_GameData::isCaching());
}

// The first level has the weapon's own tier and the next one a tier more: with a default tier of
// 2, the rows begin with 2 and 3. The patterns also fix the order of the columns, with tier and
// damage first and parts and price last, as in 3, 14, 9 and 450.
TEST(WeaponTable, ListsEveryLevelWithItsTier) {
  WeaponData data = Weapons(1);
  data.allWeapons[0].defaultTierNumber = 2;
  data.allWeapons[0].upgrades.push_back({.Damage = 14, .partsForUpgradeCount = 9, .priceForUpgrade = 450});
  data.allWeapons[0].isFromBattlePass = true;
  const std::string table = Catalogue::FormatWeaponTable(data);
  EXPECT_THAT(table, ::testing::HasSubstr("Weapon_0"));
  EXPECT_THAT(table, ::testing::HasSubstr("battle pass"));
  EXPECT_THAT(table, ::testing::ContainsRegex("\n +2 +10 .* 100\n"));
  EXPECT_THAT(table, ::testing::ContainsRegex("\n +3 +14 .* 9 +450\n"));
}

}  // namespace
