/*
 * Checks how each asset's loader reads JSON: what it refuses, how it words the fault, and which
 * defaults it fills in. Each malformed case takes a valid tiny asset, spoils one spot and expects
 * an error with the path of that spot. Load and Tiny hide the five asset types behind one
 * enumeration, so a single test body serves them all. The remaining tests cover valid input,
 * enumerations given as names or numbers, and a target that must survive a refusal.
 */
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueFixtures.h"
#include "catalogue/BattlePassItems.h"
#include "catalogue/DailyTasksData.h"
#include "catalogue/GameData.h"
#include "catalogue/GameTexts.h"
#include "catalogue/WeaponData.h"

namespace {

using CatalogueTesting::TinyBattlePass;
using CatalogueTesting::TinyDailyTasks;
using CatalogueTesting::TinyGameData;
using CatalogueTesting::TinyWeaponData;
using nlohmann::json;

// Picks the loader in Load and the valid input in Tiny, so a new value needs a case in both.
enum class Asset { Weapons, Game, Pass, Tasks, Texts };

// The spoil function receives a valid tiny asset and changes it in place. The name ends up in the
// test's name, so it must be unique among the cases.
struct MalformedCase {
  const char* name;
  Asset asset;
  std::function<void(json&)> spoil;
  const char* expected;  // part of the error that names the field and the fault
};

// Loads into a local record that is thrown away: callers learn only whether the loader accepted
// the value, through ok, and what it complained about, through the returned text.
std::string Load(Asset asset, const json& value, bool& ok) {
  std::string error;
  switch (asset) {
    case Asset::Weapons: { WeaponData out; ok = WeaponData::FromJson(value, out, error); break; }
    case Asset::Game: { zn_GameData out; ok = zn_GameData::FromJson(value, out, error); break; }
    case Asset::Pass: { Source::Scripts::BattlePass::BattlePassItems out; ok = out.FromJson(value, out, error); break; }
    case Asset::Tasks: { DailyTasks::DailyTasksData out; ok = out.FromJson(value, out, error); break; }
    case Asset::Texts: { GameTexts out; ok = GameTexts::FromJson(value, out, error); break; }
  }
  return error;
}

// The names asset is small enough to be written here; the other four come from the shared
// fixtures.
json Tiny(Asset asset) {
  switch (asset) {
    case Asset::Weapons: return TinyWeaponData();
    case Asset::Game: return TinyGameData();
    case Asset::Pass: return TinyBattlePass();
    case Asset::Tasks: return TinyDailyTasks();
    case Asset::Texts: return json::parse(R"({"RandomNames": ["Ada", "Bo"]})");
  }
  // Reached only for a value outside the enumeration; it gives a null JSON value so that every
  // path returns something.
  return {};
}

class MalformedAsset : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedAsset, IsRefusedNamingTheField) {
  const MalformedCase& c = GetParam();
  // The input is valid before the spoil, which CatalogueTesting's tiny assets must stay for these
  // cases to mean anything: otherwise the refusal could come from another fault.
  json value = Tiny(c.asset);
  c.spoil(value);
  // Starts as the opposite of what is expected, so the check cannot pass on a value that Load left
  // alone.
  bool ok = true;
  const std::string error = Load(c.asset, value, ok);
  EXPECT_FALSE(ok);
  EXPECT_THAT(error, ::testing::HasSubstr(c.expected));
}

// Each entry holds one fault and the path it must be reported under, with list positions counted
// from 0. Swapping the two weapons puts id 1 at position 0, which gives the message "1 differs
// from the weapon's position 0". Changing the first tier's Number to 2 leaves the Numbers 2 and 1,
// so level 0 is missing. The default frame rate 7 is one too many, because the seven default
// options end at index 6. Misspelt fields and flags that the catalogue computes itself are
// refused, not ignored.
const MalformedCase kMalformed[] = {
    {"MissingUpgrades", Asset::Weapons, [](json& j) { j["allWeapons"][0].erase("upgrades"); },
     "allWeapons[0].upgrades: required field is missing"},
    {"DamageAsText", Asset::Weapons, [](json& j) { j["allWeapons"][1]["upgrades"][0]["Damage"] = "15"; },
     "allWeapons[1].upgrades[0].Damage: expected an integer, found a string"},
    {"FractionalMagazine", Asset::Weapons, [](json& j) { j["allWeapons"][0]["upgrades"][1]["bulletsPerClip"] = 12.5; },
     "allWeapons[0].upgrades[1].bulletsPerClip: expected an integer"},
    {"IdsOutOfOrder", Asset::Weapons, [](json& j) { std::swap(j["allWeapons"][0], j["allWeapons"][1]); },
     "allWeapons[0].id: 1 differs from the weapon's position 0"},
    {"WrongName", Asset::Weapons, [](json& j) { j["allWeapons"][1]["Name"] = "Rifle"; },
     "allWeapons[1].Name: 'Rifle' must be 'Weapon_1'"},
    {"UnknownType", Asset::Weapons, [](json& j) { j["allWeapons"][0]["Type"] = "Rifle"; },
     "allWeapons[0].Type: unknown value \"Rifle\""},
    {"UndefinedSlotNumber", Asset::Weapons, [](json& j) { j["allWeapons"][0]["slot"] = 3; },
     "allWeapons[0].slot: unknown value 3"},
    {"MisspeltField", Asset::Weapons, [](json& j) { j["allWeapons"][0]["upgrades"][0]["Damge"] = 3; },
     "allWeapons[0].upgrades[0].Damge: unknown field"},
    {"FalloffAboveOne", Asset::Weapons, [](json& j) { j["allWeapons"][0]["distanceDamageReduceCoef"] = 1.5; },
     "allWeapons[0].distanceDamageReduceCoef: 1.5 is out of range"},
    {"ClaimedSourceFlag", Asset::Weapons, [](json& j) { j["allWeapons"][0]["isFromBattlePass"] = true; },
     "allWeapons[0].isFromBattlePass: is computed at load"},
    {"NoLevels", Asset::Weapons, [](json& j) { j["allWeapons"][0]["upgrades"] = json::array(); },
     "allWeapons[0].upgrades: has 0 entries, needs at least 1"},
    {"ListIsObject", Asset::Weapons, [](json& j) { j["allWeapons"] = json::object(); },
     "allWeapons: expected a list, found an object"},
    {"TopLevelList", Asset::Weapons, [](json& j) { j = json::array(); }, "(top level): expected an object"},
    {"TierGap", Asset::Game, [](json& j) { j["BotTiersContainer"]["Tiers"][0]["Number"] = 2; },
     "BotTiersContainer.Tiers: has no tier with Number 0"},
    {"TierWithoutHealth", Asset::Game, [](json& j) { j["BotTiersContainer"]["Tiers"][1].erase("Health"); },
     "BotTiersContainer.Tiers[1].Health: required field is missing"},
    {"UnknownTierType", Asset::Game, [](json& j) { j["BotTiersContainer"]["Tiers"][1]["Type"] = "Rocket"; },
     "BotTiersContainer.Tiers[1].Type: unknown value"},
    {"NoMissions", Asset::Game, [](json& j) { j.erase("MissionsData"); }, "MissionsData: required field is missing"},
    {"MissionWithoutTime", Asset::Game, [](json& j) { j["MissionsData"][0]["Duration"] = 0; },
     "MissionsData[0].Duration: 0 is out of range"},
    {"MapWithoutScene", Asset::Game, [](json& j) { j["AllScenes"][0]["RealSceneName"] = ""; },
     "AllScenes[0].RealSceneName: must not be empty"},
    {"ColourOutOfRange", Asset::Game, [](json& j) { j["Team1Color"] = {1, 2, 0, 1}; }, "Team1Color[1]: 2 is out of range"},
    {"ColourTooShort", Asset::Game, [](json& j) { j["Team1Color"] = {1, 0, 0}; }, "Team1Color: expected a list of 4 numbers"},
    {"FrameRateIndexOutside", Asset::Game, [](json& j) { j["DefaultSettings"] = {{"defaultFrameRate", 7}}; },
     "DefaultSettings.defaultFrameRate: is no index"},
    {"ReservedRewardKind", Asset::Game, [](json& j) { j["dailyRewards"] = {{{"type", 5}, {"count", 1}}}; },
     "dailyRewards[0].type: unknown value 5"},
    {"NegativeStartWeapon", Asset::Game, [](json& j) { j["StartWeapons"] = {1, -4}; }, "StartWeapons[1]: -4 is out of range"},
    {"NegativeCoins", Asset::Game, [](json& j) { j["StartCoinsValue"] = -1; }, "StartCoinsValue: -1 is out of range"},
    {"LevelWithoutExp", Asset::Pass, [](json& j) { j["_seasons"][0]["items"][0]["exp"] = 0; },
     "_seasons[0].items[0].exp: 0 is out of range"},
    {"RewardWithoutCount", Asset::Pass, [](json& j) { j["_seasons"][0]["items"][0]["premium"].erase("count"); },
     "_seasons[0].items[0].premium.count: required field is missing"},
    {"EmptySeason", Asset::Pass, [](json& j) { j["_seasons"][0]["items"] = json::array(); },
     "_seasons[0].items: has 0 entries"},
    {"TaskIdsOutOfOrder", Asset::Tasks, [](json& j) { j["allTasks"][1]["id"] = 0; },
     "allTasks[1].id: 0 differs from the template's position 1"},
    {"TaskWithoutTarget", Asset::Tasks, [](json& j) { j["allTasks"][0]["maxProgress"] = 0; },
     "allTasks[0].maxProgress: 0 is out of range"},
    {"UnknownTaskKind", Asset::Tasks, [](json& j) { j["allTasks"][0]["type"] = "WinAll"; }, "allTasks[0].type: unknown value"},
    {"EmptyName", Asset::Texts, [](json& j) { j["RandomNames"][1] = ""; }, "RandomNames[1]: must not be empty"},
    {"NameAsNumber", Asset::Texts, [](json& j) { j["RandomNames"][0] = 7; }, "RandomNames[0]: expected a string"},
};

// Each case runs as a test of its own, so one failure does not hide the others and a single case
// can be run by name.
INSTANTIATE_TEST_SUITE_P(Catalogue, MalformedAsset, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Proves first that all five tiny assets are accepted, which the malformed cases build on, and
// then reads values that the tiny JSON leaves out.
TEST(CatalogueLoader, TinyAssetsLoadAndFillDefaults) {
  for (Asset asset : {Asset::Weapons, Asset::Game, Asset::Pass, Asset::Tasks, Asset::Texts}) {
    // Starts as false here, since success is expected this time.
    bool ok = false;
    const std::string error = Load(asset, Tiny(asset), ok);
    EXPECT_TRUE(ok) << error;
  }
  zn_GameData game;
  std::string error;
  ASSERT_TRUE(zn_GameData::FromJson(TinyGameData(), game, error)) << error;
  EXPECT_EQ(game.StartCoinsValue, 1000);
  // The default is the same list that the shipped content is expected to hold.
  EXPECT_EQ(game.StartWeapons, (std::vector<int>{1, 4, 8, 15}));
  EXPECT_EQ(game.CoinsForWeaponParts, 5);
  EXPECT_EQ(game.ScoreReward.ScorePerKill, 50);
  EXPECT_EQ(game.DefaultSettings.frameRateOptions.size(), 7u);
  EXPECT_EQ(game.AmmoType, AmmunitionType::Bullets);
  EXPECT_EQ(game.highLightColor, Engine::Vector4(0, 1, 0, 1));

  WeaponData weapons;
  ASSERT_TRUE(WeaponData::FromJson(TinyWeaponData(), weapons, error)) << error;
  // Refers into the weapon list, so the list must not be resized while it is in use. This level
  // states only damage, accuracy and price; the values checked below are defaults.
  const GunUpgradeParameters& level = weapons.allWeapons[0].upgrades[0];
  EXPECT_FLOAT_EQ(level.ReloadTime, 2.5f);
  EXPECT_FLOAT_EQ(level.headDamageCoef, 1.0f);
  EXPECT_EQ(level.bulletsPerClip, 50);
  EXPECT_EQ(weapons.allWeapons[0].defaultTierNumber, 1);
  EXPECT_FLOAT_EQ(weapons.allWeapons[0].distanceDamageReduceCoef, 1.0f);
}

// The tiny asset gives Type and slot as names. Here a number replaces one and a different name the
// other, and both must lead to the right enumerator.
TEST(CatalogueLoader, EnumerationsReadByNameOrNumber) {
  json value = TinyWeaponData();
  value["allWeapons"][0]["Type"] = 7;
  value["allWeapons"][1]["slot"] = "Secondary";
  WeaponData weapons;
  std::string error;
  ASSERT_TRUE(WeaponData::FromJson(value, weapons, error)) << error;
  EXPECT_EQ(weapons.allWeapons[0].Type, GunType::Launcher);
  EXPECT_EQ(weapons.allWeapons[1].slot, GunSlot::Secondary);
}

// The two faults sit in different weapons and at different depths, so finding both in one text
// shows that the loader goes on after the first.
TEST(CatalogueLoader, RefusedAssetLeavesTheTargetUntouchedAndListsEveryFault) {
  json value = TinyWeaponData();
  value["allWeapons"][0]["Range"] = "far";
  value["allWeapons"][1]["upgrades"][1]["priceForUpgrade"] = -5;
  WeaponData weapons;
  // Three entries serve as a marker: the tiny asset has two weapons and a cleared list has none,
  // so a size of 3 afterwards means the loader wrote nothing.
  weapons.allWeapons.resize(3);
  std::string error;
  EXPECT_FALSE(WeaponData::FromJson(value, weapons, error));
  EXPECT_EQ(weapons.allWeapons.size(), 3u);
  EXPECT_THAT(error, ::testing::HasSubstr("allWeapons[0].Range"));
  EXPECT_THAT(error, ::testing::HasSubstr("allWeapons[1].upgrades[1].priceForUpgrade"));
}

}  // namespace
