/*
 * Checks the rules that tie the catalogue's assets together, beyond what each loader checks alone.
 * First the shipped content must pass as it stands and hold the amounts the game counts on. Then a
 * table of cases spoils one thing at a time in freshly loaded records and expects a problem that
 * names the exact field. The fixture tests go through the engine's content root, while the spoilt
 * cases load the JSON directly and hand the records to the check.
 */
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CatalogueFixtures.h"
#include "catalogue/CatalogueCheck.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using CatalogueTesting::ShippedJson;
using Source::Scripts::AI::BotTierType;
using Source::Scripts::BattlePass::BattlePassItems;

// Puts each problem on its own line, so one substring search covers the whole list and a failure
// prints all of it.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += p + "\n";
  return text;
}

// The shipped assets, read into plain records that each case may spoil.
struct Shipped {
  zn_GameData game;
  WeaponData weapons;
  BattlePassItems pass;
  DailyTasks::DailyTasksData tasks;
  GameTexts texts;

  // Uses EXPECT because a constructor cannot hold gtest's ASSERT macros. A loader that fails is
  // therefore reported and the next asset is still read, so one run shows the faults of all five.
  Shipped() {
    std::string error;
    EXPECT_TRUE(zn_GameData::FromJson(ShippedJson("GameData"), game, error)) << error;
    EXPECT_TRUE(WeaponData::FromJson(ShippedJson("WeaponData"), weapons, error)) << error;
    EXPECT_TRUE(BattlePassItems::FromJson(ShippedJson("BattlePassItems"), pass, error)) << error;
    EXPECT_TRUE(DailyTasks::DailyTasksData::FromJson(ShippedJson("DailyTasksData"), tasks, error)) << error;
    EXPECT_TRUE(GameTexts::FromJson(ShippedJson("GameTexts"), texts, error)) << error;
  }
  // Runs on the records as they are now, so it must be called after the case has spoilt them. The
  // list is empty when nothing is wrong.
  std::vector<std::string> Check() const { return Catalogue::CheckCatalogue({game, weapons, pass, tasks, texts}); }
};

class ContentCheck : public Testing::EngineFixture {};

TEST_F(ContentCheck, ShippedContentIsSound) {
  const std::vector<std::string> problems = Catalogue::CheckShippedCatalogue();
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// These numbers pin the shipped content itself: adding a name, a season or a ninth kind of weapon
// fails here until the number is changed too.
TEST_F(ContentCheck, ShippedContentHasWhatTheGameNeeds) {
  const Shipped s;
  std::set<GunType> types;
  for (const zn_GunInfo& w : s.weapons.allWeapons) types.insert(w.Type);
  EXPECT_EQ(types.size(), 8u) << "every kind of weapon is offered";
  EXPECT_EQ(s.game.StartWeapons, (std::vector<int>{1, 4, 8, 15}));
  EXPECT_GE(s.game.MissionsData.size(), 10u);
  EXPECT_EQ(s.pass.SeasonsCount(), 3);
  EXPECT_EQ(s.texts.RandomNames.size(), 87u);
  std::set<DailyTasks::DailyTaskType> kinds;
  for (const auto& t : s.tasks.allTasks) kinds.insert(t.type);
  EXPECT_EQ(kinds.size(), 5u);
  // A step of 0 would make the valiant variant of a mission play the same bot tier as the plain
  // one.
  EXPECT_GT(s.game.ValiantModeBotTierIncrement, 0);
}

// Works on a full copy of the shipped assets in a temporary directory, so that exactly two of them
// are broken: one cut off in the middle of its JSON, one deleted.
TEST_F(ContentCheck, BrokenShippedFileIsAProblemNamingIt) {
  Testing::TempDir dir;
  for (const char* name : {"GameData", "WeaponData", "BattlePassItems", "DailyTasksData", "GameTexts"}) {
    Testing::WriteFile(dir / (std::string(name) + ".json"), ShippedJson(name).dump());
  }
  Testing::WriteFile(dir / "DailyTasksData.json", "{\"allTasks\": [");
  std::filesystem::remove(dir / "GameTexts.json");
  // Must come after the files are in place and before the check, which reads through this root.
  Engine::Resources::SetContentRoot(dir.Path());
  const std::string problems = Joined(Catalogue::CheckShippedCatalogue());
  EXPECT_THAT(problems, ::testing::HasSubstr("DailyTasksData: malformed asset"));
  EXPECT_THAT(problems, ::testing::HasSubstr("GameTexts: missing asset"));
  // An intact asset must not be blamed for its broken neighbours.
  EXPECT_THAT(problems, ::testing::Not(::testing::HasSubstr("WeaponData")));
}

// One way of spoiling the content. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores. The expected text is a part of the problem, not
// all of it.
struct SpoiltCase {
  const char* name;
  std::function<void(Shipped&)> spoil;
  const char* expected;
};

// Needs no engine fixture, because the records are parsed straight from the content directory and
// passed to the check directly.
class SpoiltContent : public ::testing::TestWithParam<SpoiltCase> {};

TEST_P(SpoiltContent, IsReported) {
  // Loaded anew for each case, so one case's damage cannot reach the next. A change may cause
  // further problems as well; the match asks only that the expected one is among them.
  Shipped s;
  GetParam().spoil(s);
  EXPECT_THAT(Joined(s.Check()), ::testing::HasSubstr(GetParam().expected));
}

// Returns a reference into s, so a case changes the table in place. It gives the first match and
// throws when there is none, which fails the case instead of letting it edit the wrong record.
Source::Scripts::AI::BotTier& TierOf(Shipped& s, int number, BotTierType type) {
  for (auto& t : s.game.BotTiersContainer.Tiers) {
    if (t.Number == number && t.Type == type) return t;
  }
  throw std::logic_error("no such tier in the shipped table");
}

// Removes all matching records, not just the first, so a repeat could not hide the gap. With no
// match it does nothing, and the case then fails for want of its expected problem.
void EraseTier(Shipped& s, int number, BotTierType type) {
  auto& tiers = s.game.BotTiersContainer.Tiers;
  std::erase_if(tiers, [&](const auto& t) { return t.Number == number && t.Type == type; });
}

// The indexes and counts rest on the shipped content and must move with it. Removing one of seven
// calendar days leaves the "6 days" of the message, removing one of four maps leaves "3 maps", and
// a fifth start weapon lands at index 4. Resizing the weapons to 19 keeps ids 0 to 18 and so drops
// special weapon 19. The later reward cases concern order: parts or weapons of a higher tier are
// refused while the start weapons cannot yet have reached that tier.
const SpoiltCase kSpoilt[] = {
    {"WeaponIdNotPosition", [](Shipped& s) { s.weapons.allWeapons[3].id = 4; }, "WeaponData.allWeapons[3].id: 4 is not its position"},
    {"WeaponName", [](Shipped& s) { s.weapons.allWeapons[2].Name = "AK"; }, "allWeapons[2].Name: 'AK' is not 'Weapon_2'"},
    {"ArsenalWeaponWithOneLevel", [](Shipped& s) { s.weapons.allWeapons[5].upgrades.resize(1); },
     "allWeapons[5].upgrades: an arsenal weapon needs at least two levels"},
    {"FreeUpgrade", [](Shipped& s) { s.weapons.allWeapons[6].upgrades[2].partsForUpgradeCount = 0; },
     "allWeapons[6].upgrades[2].partsForUpgradeCount"},
    {"UpgradeLowersDamage", [](Shipped& s) { s.weapons.allWeapons[6].upgrades[3].Damage = 1; },
     "allWeapons[6].upgrades[3].Damage"},
    {"SpecialWeaponNotLauncher", [](Shipped& s) { s.weapons.allWeapons[19].Type = GunType::Pistol; },
     "allWeapons[19].Type: the special weapon"},
    {"NoSpecialWeapon", [](Shipped& s) { s.weapons.allWeapons.resize(19); }, "there is no special weapon 19"},
    {"WeaponWithoutSlot", [](Shipped& s) { s.weapons.allWeapons[7].slot = GunSlot::None; }, "allWeapons[7].slot"},
    {"ShotgunOnePellet", [](Shipped& s) { s.weapons.allWeapons[1].BulletsPerShot = 1; }, "allWeapons[1].BulletsPerShot"},
    {"TierTypeMissing", [](Shipped& s) { EraseTier(s, 3, BotTierType::SniperOne); }, "tier 3 has no SniperOne record"},
    {"TopTierTypeMissing",
     [](Shipped& s) { EraseTier(s, s.game.BotTiersContainer.MaxTier(), BotTierType::ShotgunOne); },
     "has no ShotgunOne record"},
    {"TierRepeated", [](Shipped& s) { s.game.BotTiersContainer.Tiers.push_back(s.game.BotTiersContainer.Tiers[0]); },
     "repeats tier 0 AssaultOne"},
    {"TierWeaponMissing", [](Shipped& s) { TierOf(s, 1, BotTierType::AssaultTwo).WeaponId = 99; }, ".WeaponId: no weapon 99"},
    {"SniperTierWithShotgun", [](Shipped& s) { TierOf(s, 2, BotTierType::SniperOne).WeaponId = 1; },
     "does not suit a SniperOne bot"},
    {"CalendarWeaponMissing", [](Shipped& s) { s.game.dailyRewards[3] = {ItemType::Weapon, 99, 1}; },
     "GameData.dailyRewards[3].id: no weapon 99"},
    {"CalendarSixDays", [](Shipped& s) { s.game.dailyRewards.pop_back(); }, "GameData.dailyRewards: 6 days"},
    {"CalendarGivesNothing", [](Shipped& s) { s.game.dailyRewards[0] = {ItemType::Coins, 0, 0}; },
     "dailyRewards[0].count: the reward gives nothing"},
    {"PassPartsOfLauncher",
     [](Shipped& s) { s.pass._seasons[1].items[4].common = {ItemType::WeaponPart, 19, 5}; },
     "BattlePassItems._seasons[1].items[4].common.id: weapon 19 cannot be owned"},
    {"PassMglReward", [](Shipped& s) { s.pass._seasons[2].items[0].premium = {ItemType::MGL, 0, 2}; },
     "_seasons[2].items[0].premium.type: MGL rewards reach no stock"},
    {"TwoSeasons", [](Shipped& s) { s.pass._seasons.pop_back(); }, "2 seasons, the cycle needs at least 3"},
    {"StartWeaponsOneSlot", [](Shipped& s) { s.game.StartWeapons = {1, 8}; }, "no start weapon for the Secondary slot"},
    {"StartWeaponMissing", [](Shipped& s) { s.game.StartWeapons.push_back(77); }, "GameData.StartWeapons[4]: no weapon 77"},
    {"ThreeMaps", [](Shipped& s) { s.game.AllScenes.pop_back(); }, "GameData.AllScenes: 3 maps"},
    {"SceneTwice", [](Shipped& s) { s.game.AllScenes[1].RealSceneName = s.game.AllScenes[0].RealSceneName; },
     "AllScenes[1].RealSceneName"},
    {"NoFreeForAllGoal", [](Shipped& s) { std::erase_if(s.game.gameModes, [](auto& m) { return m.gameMode == GameMode::FFA; }); },
     "GameData.gameModes: FFA needs an entry with a goal"},
    {"TasksOfTwoKinds",
     [](Shipped& s) {
       // Odd ids become EndMatch and even ids GetCurrency, so the whole list is left with just two
       // kinds.
       for (auto& t : s.tasks.allTasks) t.type = t.id % 2 ? DailyTasks::DailyTaskType::EndMatch : DailyTasks::DailyTaskType::GetCurrency;
     },
     "templates of 2 kinds"},
    {"TaskRewardsPartsOfMissingWeapon", [](Shipped& s) { s.tasks.allTasks[1].reward = {ItemType::WeaponPart, 30, 10}; },
     "DailyTasksData.allTasks[1].reward.id: no weapon 30"},
    {"CalendarGrantsAWeapon", [](Shipped& s) { s.game.dailyRewards[3] = {ItemType::Weapon, 2, 1}; },
     "GameData.dailyRewards[3]: a weapon gives nothing once owned"},
    {"CalendarGivesTierTwoParts", [](Shipped& s) { s.game.dailyRewards[2] = {ItemType::WeaponPart, 6, 10}; },
     "GameData.dailyRewards[2]: weapon 6 starts at tier 2 and would raise the bots' tier"},
    {"TaskRewardsTierThreeParts", [](Shipped& s) { s.tasks.allTasks[1].reward = {ItemType::WeaponPart, 16, 10}; },
     "DailyTasksData.allTasks[1].reward: weapon 16 starts at tier 3"},
    // Level 1 is where the season first gives parts of a start weapon: not yet before its own reward.
    {"TierTwoPartsBeforeTheSeasonGaveStartWeaponParts",
     [](Shipped& s) { s.pass._seasons[0].items[1].premium = {ItemType::WeaponPart, 9, 20}; },
     "BattlePassItems._seasons[0].items[1].premium: weapon 9 starts at tier 2"},
    {"TierThreeWeaponWhileStartWeaponsReachOnlyTierTwo",
     [](Shipped& s) { s.pass._seasons[0].items[5].premium = {ItemType::Weapon, 14, 1}; },
     "BattlePassItems._seasons[0].items[5].premium: weapon 14 starts at tier 3"},
    {"NameTwice", [](Shipped& s) { s.texts.RandomNames[5] = s.texts.RandomNames[0]; }, "GameTexts.RandomNames[5]"},
    {"NameWithControl", [](Shipped& s) { s.texts.RandomNames[2] = "Bo\tb"; }, "RandomNames[2]: holds a control character"},
    {"TooFewNames", [](Shipped& s) { s.texts.RandomNames.resize(4); }, "4 distinct names"},
};

// The case name replaces the running number, so a failure reads like
// Catalogue/SpoiltContent.IsReported/ThreeMaps.
INSTANTIATE_TEST_SUITE_P(Catalogue, SpoiltContent, ::testing::ValuesIn(kSpoilt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
