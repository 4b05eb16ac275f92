// The arithmetic of player damage as tables: the hit box's rounding down and the armour's whole
// points.
#include <gtest/gtest.h>

#include "damage/DamageRules.h"

namespace {

TEST(DamageRulesTest, HitBoxMultiplierRoundsDown) {
  struct Case {
    float damage, multiplier, expected;
  };
  const Case cases[] = {
      {27, 10, 270},   // a bot bullet on the head
      {27, 1, 27},     // on a leg
      {10, 10, 100},   //
      {0.6f, 1, 0},    // floor, not rounding
      {3.5f, 1.5f, 5}, // 5.25 down to 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " x " << c.multiplier);
    EXPECT_EQ(DamageRules::ScaleByHitBox(c.damage, c.multiplier), c.expected);
  }
}

TEST(DamageRulesTest, ArmourAbsorbsWholePointsAndPassesOnlyTheExcess) {
  struct Case {
    int armor, hit, armorAfter, passes;
  };
  const Case cases[] = {
      {100, 270, 0, 170},  // a head hit through full armour
      {100, 30, 70, 0},    // absorbed whole
      {100, 100, 0, 0},    // exactly used up: nothing passes
      {20, 50, 0, 30},     //
      {0, 50, 0, 50},      // no armour left
      {-5, 50, -5, 50},    // a broken count is left alone and absorbs nothing
      {100, 0, 100, 0},    //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.armor << " armour, hit " << c.hit);
    int armor = c.armor;
    EXPECT_EQ(DamageRules::AbsorbByArmor(armor, c.hit), c.passes);
    EXPECT_EQ(armor, c.armorAfter);
  }
}

}  // namespace
