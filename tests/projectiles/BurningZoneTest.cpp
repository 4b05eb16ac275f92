// Burning zones: a player burns at once and every second while inside, and stops on leaving or
// when the zone goes off; bots burn only in a fire a participant set, through their health's own
// burning, cancelled when they leave.
#include <gtest/gtest.h>

#include "platform/physics/Components.h"
#include "projectiles/BlastFixture.h"
#include "weapons/zn_DamageArea.h"

namespace {

using Testing::BlastFixture;
using Testing::BotHealthProbe;

class BurningZoneTest : public BlastFixture {
 protected:
  BurningZoneTest() {
    Spawn();
    health_->gameObject().SetTag("Player");
  }

  // The fire template far from everybody, inactive until moved in.
  zn_DamageArea& Fire(AreaType type, int damage) {
    Engine::GameObject* fire = Engine::Templates::Instantiate("Weapons/Fire");
    EXPECT_NE(fire, nullptr);
    fire->transform().SetPosition({50.0f, 0.0f, 50.0f});
    fire->SetActive(true);
    auto& area = *fire->GetComponent<zn_DamageArea>();
    area.m_Type = type;
    area.Damage = damage;
    return area;
  }
  static void MoveTo(zn_DamageArea& area, Engine::Vector3 at) { area.transform().SetPosition(at); }
};

TEST_F(BurningZoneTest, APlayerBurnsEverySecondUntilLeavingOrTheZoneGoesOff) {
  zn_DamageArea& fire = Fire(AreaType::Repeting, 5);
  Frames(2);
  MoveTo(fire, {0.0f, 0.0f, 0.0f});
  Frames(3);
  EXPECT_EQ(Lost(), 5.0f);  // at once
  Seconds(2.05f);
  EXPECT_EQ(Lost(), 15.0f);  // and after each second
  MoveTo(fire, {50.0f, 0.0f, 50.0f});
  Seconds(2.0f);
  EXPECT_EQ(Lost(), 15.0f);
  EXPECT_EQ(fire.BurningPlayers(), 0);

  MoveTo(fire, {0.0f, 0.0f, 0.0f});
  Frames(3);
  EXPECT_EQ(Lost(), 20.0f);
  fire.SetEnabled(false);
  Seconds(2.0f);
  EXPECT_EQ(Lost(), 20.0f);
}

TEST_F(BurningZoneTest, AOneTimeZoneHitsOnceOnEntry) {
  zn_DamageArea& fire = Fire(AreaType::OneTime, 12);
  Frames(2);
  MoveTo(fire, {0.0f, 0.0f, 0.0f});
  Seconds(3.0f);
  EXPECT_EQ(Lost(), 12.0f);
}

TEST_F(BurningZoneTest, BotsBurnOnlyInAFireSomebodySet) {
  BotHealthProbe& bot = Bot({20.0f, 0.0f, 0.0f});
  zn_DamageArea& wild = Fire(AreaType::Repeting, 5);
  Frames(2);
  MoveTo(wild, {20.0f, 0.0f, 0.0f});
  Frames(3);
  EXPECT_TRUE(bot.burns.empty());

  zn_DamageArea& set = Fire(AreaType::Repeting, 5);
  set.SetInfo("Player", false);
  Frames(2);
  MoveTo(set, {20.0f, 0.0f, 0.0f});
  Frames(3);
  ASSERT_EQ(bot.burns.size(), 1u);
  ASSERT_TRUE(bot.burns[0].has_value());
  EXPECT_EQ(bot.burns[0]->From, "Player");
  EXPECT_EQ(bot.burns[0]->Cause, DamageCause::Player);
  EXPECT_EQ(set.BurningBots(), 1);
  MoveTo(set, {50.0f, 0.0f, -50.0f});
  Frames(3);
  EXPECT_EQ(bot.cancels, 1);
  EXPECT_EQ(set.BurningBots(), 0);
}

}  // namespace
