/*
 * Checks how a bot tier table is searched: by level, by level and bot type, by random draw and by
 * a mission's level. The tests share one hand-made table, built afresh for each, whose gap and
 * repeat make a wrong lookup show. Expected records are mostly given as plain Health numbers,
 * because Health tells which record was found. Level numbers outside the table are clamped into it
 * before the lookup. An empty table gives an empty result, -1 or 0, depending on the call.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/BotTiers.h"
#include "catalogue/CatalogueCheck.h"

namespace {

using Source::Scripts::AI::BotTier;
using Source::Scripts::AI::BotTiersContainer;
using Source::Scripts::AI::BotTierType;

// Levels 0..3; level 2 lacks the sniper; level 1 lists AssaultOne twice (the first one counts).
// Health tells the records apart: 100 × number + 10 × type (+ 1 for the repeated record).
BotTiersContainer Table() {
  BotTiersContainer c;
  auto add = [&c](int number, BotTierType type, float extra = 0) {
    BotTier t;
    t.Number = number;
    t.Type = type;
    // The closing 1 is added to each record, so AssaultOne of level 1 has 100 + 0 + 1 = 101, and
    // its repeat with extra 5 has 106. ShotgunOne of level 2 has 200 + 20 + 1 = 221.
    t.Health = 100.0f * static_cast<float>(number) + 10.0f * static_cast<float>(static_cast<int>(type)) + extra + 1.0f;
    c.Tiers.push_back(t);
  };
  for (int n : {0, 1, 2, 3}) {
    for (BotTierType type : {BotTierType::AssaultOne, BotTierType::AssaultTwo, BotTierType::ShotgunOne, BotTierType::SniperOne}) {
      if (n == 2 && type == BotTierType::SniperOne) continue;
      add(n, type);
    }
  }
  // Appended after level 3, so the repeat is the last record of the table: a first-match lookup
  // must stop before it, while the list for level 1 must end with it.
  add(1, BotTierType::AssaultOne, 5);
  return c;
}

TEST(BotTiers, MaxTierIsTheHighestNumber) {
  EXPECT_EQ(Table().MaxTier(), 3);
  // -1 stands for a table without levels, since 0 is a real level.
  EXPECT_EQ(BotTiersContainer{}.MaxTier(), -1);
}

TEST(BotTiers, GetValidNumberClampsIntoTheTable) {
  const BotTiersContainer c = Table();
  const std::pair<int, int> cases[] = {{-5, 0}, {-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {7, 3}};
  for (auto [number, expected] : cases) EXPECT_EQ(c.GetValidNumber(number), expected) << "number " << number;
  EXPECT_EQ(BotTiersContainer{}.GetValidNumber(5), 0);
}

TEST(BotTiers, GetTierDataTakesTheFirstRecordOfTheClampedLevel) {
  const BotTiersContainer c = Table();
  struct Case {
    int number;
    BotTierType type;
    std::optional<float> health;
  };
  const Case cases[] = {
      {0, BotTierType::AssaultOne, 1},
      {1, BotTierType::AssaultOne, 101},   // not the repeated record (106)
      {2, BotTierType::ShotgunOne, 221},
      {2, BotTierType::SniperOne, std::nullopt},
      {7, BotTierType::SniperOne, 331},   // beyond the table: the highest tier
      {-3, BotTierType::AssaultTwo, 11},  // negative: tier 0
  };
  for (const Case& k : cases) {
    const auto tier = c.GetTierData(k.number, k.type);
    // Ends the test when only one side holds a value, so the dereference of k.health below is
    // reached only when both do.
    ASSERT_EQ(tier.has_value(), k.health.has_value()) << "number " << k.number;
    if (tier) {
      EXPECT_FLOAT_EQ(tier->Health, *k.health) << "number " << k.number;
    }
  }
}

TEST(BotTiers, GetTiersDataListsTheClampedLevelInTableOrder) {
  const BotTiersContainer c = Table();
  auto healths = [&c](int number) {
    std::vector<float> out;
    for (const BotTier& t : c.GetTiersData(number)) out.push_back(t.Health);
    return out;
  };
  EXPECT_EQ(healths(1), (std::vector<float>{101, 111, 121, 131, 106}));
  EXPECT_EQ(healths(2), (std::vector<float>{201, 211, 221}));
  EXPECT_EQ(healths(9), (std::vector<float>{301, 311, 321, 331}));
  EXPECT_EQ(healths(-1), (std::vector<float>{1, 11, 21, 31}));
  EXPECT_TRUE(BotTiersContainer{}.GetTiersData(0).empty());
}

TEST(BotTiers, SingleModeBotsTakeARandomTierOfThePlayersBestLevel) {
  const BotTiersContainer c = Table();
  // The player's weapons reached tier 7; the table ends at 3: level 3's four records, each drawn.
  std::vector<int> drawn(4, 0);
  // Even draws give each record about 100 of the 400, so the bound of 60 leaves room for chance
  // but still fails when a record is left out.
  for (int i = 0; i < 400; ++i) {
    const auto tier = c.ChooseSingleModeTier(7);
    ASSERT_TRUE(tier);
    ASSERT_EQ(tier->Number, 3);
    // The type serves as the index, which works because the table's four types have the values 0
    // to 3.
    ++drawn[static_cast<int>(tier->Type)];
  }
  for (int count : drawn) EXPECT_GT(count, 60);
  EXPECT_EQ(c.ChooseSingleModeTier(-2)->Number, 0);
  EXPECT_FALSE(BotTiersContainer{}.ChooseSingleModeTier(1));
}

TEST(BotTiers, MissionBotsTakeTheirPointsTierRaisedInTheValiantVariant) {
  const BotTiersContainer c = Table();
  struct Case {
    int number;
    BotTierType type;
    bool valiant;
    std::optional<float> health;
  };
  const Case cases[] = {
      {1, BotTierType::AssaultTwo, false, 111},
      {1, BotTierType::AssaultTwo, true, 311},           // 1 + 2
      {0, BotTierType::SniperOne, true, std::nullopt},   // level 2 lacks the sniper
      {3, BotTierType::ShotgunOne, true, 321},           // beyond the table: the highest
  };
  for (const Case& k : cases) {
    // The step of 2 is passed in every case but counts only with valiant set. ShotgunOne of level
    // 3 then asks for level 5, which is clamped back to 3.
    const auto tier = c.ChooseMissionTier(k.number, k.type, k.valiant, 2);
    ASSERT_EQ(tier.has_value(), k.health.has_value()) << "number " << k.number;
    if (tier) {
      EXPECT_FLOAT_EQ(tier->Health, *k.health) << "number " << k.number;
    }
  }
}

TEST(BotTiers, ReachabilityCoversTheValiantStep) {
  const BotTiersContainer c = Table();
  struct Case {
    int number;
    int increment;
    BotTierType type;
    bool reachable;
  };
  const Case cases[] = {
      {1, 2, BotTierType::AssaultOne, true},   // 1 → 3 in the valiant variant
      {0, 2, BotTierType::SniperOne, false},   // valiant 2 lacks the sniper
      {2, 0, BotTierType::SniperOne, false},
      {3, 4, BotTierType::SniperOne, true},    // 7 is served as 3
      {1, 1, BotTierType::ShotgunOne, true},
  };
  for (const Case& k : cases) {
    // An empty result means that no problem was found, hence the negation. The plain level and the
    // raised one must both hold the type: SniperOne exists at level 0, yet 0 + 2 leads to level 2
    // and fails.
    EXPECT_EQ(!Catalogue::CheckTierReachable(c, k.increment, k.number, k.type).has_value(), k.reachable)
        << "tier " << k.number << " + " << k.increment;
  }
}

}  // namespace
