// Damage to the player by hit box, through armour, from falls and bots' bullets, under spawn
// protection, and the armour item's life cycle.
#include <gtest/gtest.h>

#include "damage/PlayerFixture.h"
#include "inventory/InventorySystem.h"
#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"

namespace {

using Source::Scripts::Inventory::InventorySystem;

// A team mode, so the tests can tell allies from enemies. The player is on Team1, and bots on
// Team2 are the other side.
class PlayerDamageTest : public Testing::PlayerFixture {
 protected:
  PlayerDamageTest() : PlayerFixture(GameMode::TDM, 10) {}
};

TEST_F(PlayerDamageTest, HitBoxesMultiplyAndArmourAbsorbsHeadHits) {
  struct Case {
    const char* name;
    HumanBodyBones bone;
    float damage;
    int armorBefore;  // points left before the hit
    float healthAfter;
    int armorAfter;
  };
  // In the third case 5 * 10 = 50 meets 20 points of armour, so 30 pass and health falls to 70.
  // Leg and torso hits go past the armour: 27 on the spine leaves 73 health and all 100 points.
  const Case cases[] = {
      {"leg: exact damage, armour untouched", HumanBodyBones::LeftLowerLeg, 10, 100, 90, 100},
      {"head: x10, all absorbed by full armour", HumanBodyBones::Head, 10, 100, 100, 0},
      {"head through thin armour: only the excess passes", HumanBodyBones::Head, 5, 20, 70, 0},
      {"head: x10 rounded down", HumanBodyBones::Head, 2.7f, 0, 73, 0},
      {"torso", HumanBodyBones::Spine, 27, 100, 73, 100},
  };
  const KorvexPlayerPtr bot = Bot("Bot", Team::Team2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Spawning again for each case brings health and armour back to 100, so no case depends on the
    // one before.
    Spawn();
    // Armour is set as if earlier hits had worn it down.
    if (c.armorBefore < 100) Armor().TryHitArmor(100 - c.armorBefore);
    ASSERT_EQ(Armor().ArmorPoints(), c.armorBefore);
    HitBox(c.bone).ReceiveDamage(Hit(c.damage, bot));
    EXPECT_FLOAT_EQ(Health().health, c.healthAfter);
    EXPECT_EQ(Armor().ArmorPoints(), c.armorAfter);
    EXPECT_EQ(Health().lastDamageGiverActor, "Bot");
    EXPECT_EQ(hud_->PlayerUI.ArmorState().points, c.armorAfter);
    EXPECT_FLOAT_EQ(hud_->PlayerUI.Health(), c.healthAfter);
  }
}

TEST_F(PlayerDamageTest, WithoutAnArmourItemTheHeadTakesEverything) {
  // Adding the negative stock empties it. This has to happen before Spawn, which takes an armour
  // item from the inventory.
  InventorySystem::Instance().AddArmorItem(-InventorySystem::Instance().ArmorStock());
  Spawn();
  EXPECT_FALSE(Armor().IsHaveArmor());
  EXPECT_FALSE(hud_->PlayerUI.ArmorState().shown);
  HitBox(HumanBodyBones::Head).ReceiveDamage(Hit(9, Bot("Bot", Team::Team2)));
  // 9 * 10 = 90 with nothing to absorb it leaves 10.
  EXPECT_FLOAT_EQ(Health().health, 10);
}

TEST_F(PlayerDamageTest, FallsAndBotBulletsOnTheBody) {
  Spawn();
  Health().GetFallDamage(35);
  EXPECT_FLOAT_EQ(Health().health, 65);
  EXPECT_EQ(Armor().ArmorPoints(), 100);  // falls never touch the armour

  // A bot's bullet on the main collider: full damage rounded up, armour covered.
  Spawn();
  Bot("Sniper", Team::Team2);
  // 26.2 is rounded up to 27, and the armour takes all of it: 100 - 27 = 73.
  Health().GetBotBulletDamage(26.2f, "Sniper", Team::Team2, {0, 1, 50}, 3);
  EXPECT_FLOAT_EQ(Health().health, 100);
  EXPECT_EQ(Armor().ArmorPoints(), 73);
  // An ally's bullet in a team fight, and a bullet that names no bot, deal nothing.
  Health().GetBotBulletDamage(30, "Friend", Team::Team1, {}, 3);
  Health().GetBotBulletDamage(30, "", Team::Team2, {}, 3);
  // The armour would have absorbed 30 first, so an unchanged 73 shows that neither bullet landed.
  EXPECT_EQ(Armor().ArmorPoints(), 73);
}

TEST_F(PlayerDamageTest, SpawnProtectionAndAPausedMatchRefuseDamage) {
  const KorvexPlayerPtr bot = Bot("Bot", Team::Team2);
  Spawn();
  const int protection = static_cast<int>(zn_GameData::InstanceOrDefaults().SpawnProtectedTime);
  ASSERT_GT(protection, 1);
  Health().protecTime = protection;
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(10, bot));
  Health().GetFallDamage(10);
  EXPECT_FLOAT_EQ(Health().health, 100);
  // The protection counts down in whole seconds. With 3 seconds, for example, 1 is still left
  // after 2.5 s, and 0.6 s later it has reached 0.
  Seconds(static_cast<float>(protection) - 0.5f);
  EXPECT_EQ(Health().protecTime, 1);
  Seconds(0.6f);
  EXPECT_EQ(Health().protecTime, 0);
  // The protection has run out by now, so it is the match state alone that refuses the next hit.
  // The same hit counts once the match is playing again.
  manager_->SetGameState(MatchState::Waiting);
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(10, bot));
  EXPECT_FLOAT_EQ(Health().health, 100);
  manager_->SetGameState(MatchState::Playing);
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(10, bot));
  EXPECT_FLOAT_EQ(Health().health, 90);
}

TEST_F(PlayerDamageTest, WithDamageOffOnlyTheOtherSideHurts) {
  Spawn();
  Health().DamageEnabled = false;
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(10, Bot("Ally", Team::Team1)));
  // A hit without a giver is treated like an ally's and refused while damage is off.
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(10, nullptr));
  EXPECT_FLOAT_EQ(Health().health, 100);
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(10, Bot("Enemy", Team::Team2)));
  EXPECT_FLOAT_EQ(Health().health, 90);
}

TEST_F(PlayerDamageTest, AHitLightsTheOverlayAndHoldsBackRegeneration) {
  Spawn();
  HitBox(HumanBodyBones::Spine).ReceiveDamage(Hit(40, Bot("Bot", Team::Team2)));
  EXPECT_GT(Health().damageAlphaValue, 0.0f);
  EXPECT_EQ(Health().LastHitFrom(), Engine::Vector3(0, 1, 10));
  EXPECT_GT(Health().HitIndicatorTime(), 0.0f);
  // Stops half a second before regeneration may begin: the overlay must have faded by then, but
  // health must not have moved.
  Seconds(Health().StartRegenerateIn - 0.5f);
  EXPECT_FLOAT_EQ(Health().health, 60);  // still waiting
  EXPECT_FLOAT_EQ(Health().damageAlphaValue, 0.0f);  // faded
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(Health().health, 100);
}

TEST_F(PlayerDamageTest, AnUntouchedArmourGoesBackToTheInventory) {
  auto& inventory = InventorySystem::Instance();
  const int stock = inventory.ArmorStock();
  Spawn();
  EXPECT_EQ(inventory.ArmorStock(), stock - 1);  // one in use
  Engine::Destroy(Health().gameObject());
  // Lets a frame pass after the destroy, so the stock is read once the player is gone.
  Frames(1);
  EXPECT_EQ(inventory.ArmorStock(), stock);

  Spawn();
  // One point is enough to make the armour count as used, so the item taken by this second spawn
  // does not come back.
  Armor().TryHitArmor(1);
  Engine::Destroy(Health().gameObject());
  Frames(1);
  EXPECT_EQ(inventory.ArmorStock(), stock - 1);  // used up by a single lost point
}

}  // namespace
