// A bot's hand grenade carries its thrower: the blast it leaves credits hits and kills to that bot,
// never to the player.
#include <gtest/gtest.h>

#include "BotBodyFixture.h"
#include "botbody/BotGrenadeController.h"
#include "bots/BotTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "weapons/zn_Projectile.h"

namespace {

using namespace Testing;

class BotGrenadeTest : public BotBodyFixture {
 protected:
  BotGrenadeTest() : BotBodyFixture(GameMode::FFA) {}
};

TEST_F(BotGrenadeTest, TheThrownGrenadeIsTheThrowersAndOneLeavesTheStock) {
  // The thrower takes id 100 and the target 101. The player stands about 42 m off, present but
  // uninvolved, so a grenade wrongly credited to the player would show up in the id checks below.
  BotController& thrower = AddBot({0, 0, 0}, 2);
  BotController& target = AddBot({0, 0, 6}, 1);
  Player({30.0f, 0.0f, 30.0f});
  thrower.TargetController()->SetTarget(target.Member());
  auto* grenades = thrower.gameObject().GetComponentInChildren<BotGrenadeController>(true);
  ASSERT_NE(grenades, nullptr);
  const int stock = grenades->grenadesAmount;
  grenades->ThrowGrenade();
  // The grenade does not leave the hand at once. The wait passes the throw's delay by 0.1 s, and
  // the projectile must still be in the world when it is looked up.
  Seconds(BotGrenadeController::Delay + 0.1f);
  const auto* grenade = world_->FindObjectOfType<zn_Projectile>();
  ASSERT_NE(grenade, nullptr);
  EXPECT_TRUE(grenade->AIFrom);
  EXPECT_EQ(grenade->AIViewID, thrower.Member()->Id);
  EXPECT_NE(grenade->AIViewID, zn_GameManager::LocalPlayerViewID());
  EXPECT_EQ(grenade->BotName, thrower.Member()->Name);
  EXPECT_EQ(grenades->grenadesAmount, stock - 1);
}

}  // namespace
