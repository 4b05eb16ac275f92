// Explosions: the fall-off arithmetic, who is reached (radius, walls, the dealer's side, replays),
// the camera shake of the local player, and loose bodies thrown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue/WeaponData.h"
#include "damage/TargetDummy.h"
#include "match/ShakerPresent.h"
#include "match/zn_EventHandler.h"
#include "projectiles/BlastFixture.h"
#include "weapons/BlastRules.h"
#include "weapons/ProjectileTuning.h"

namespace {

using Testing::BlastFixture;
using Testing::BotHealthProbe;

struct FallOffCase {
  float damage, radius, distance;
  int expected;
};

TEST(BlastRules, PlayerDamageFallsOffLinearlyAndIsCutToWholePoints) {
  const FallOffCase cases[] = {
      {100, 10, 0, 100}, {100, 10, 5, 50},  {100, 10, 10, 0},  {100, 10, 12, 0},
      {100, 10, 2.5f, 75}, {99.9f, 10, 0, 99}, {100, 10, 9.99f, 0}, {50, 0, 0, 0},
  };
  for (const FallOffCase& c : cases) {
    EXPECT_EQ(Weapons::PlayerBlastDamage(c.damage, c.radius, c.distance), c.expected)
        << c.damage << " at " << c.distance << " of " << c.radius;
  }
  EXPECT_TRUE(Weapons::InBlast(100.0f, 10.0f));  // exactly at the edge
  EXPECT_FALSE(Weapons::InBlast(100.01f, 10.0f));
  EXPECT_EQ(Weapons::BotBlastDamage(99.9f), 99);
}

TEST(ProjectileTuning, TheShippedAssetReadsAndABadFieldIsNamed) {
  ProjectileTuning tuning;
  std::string error;
  EXPECT_TRUE(ProjectileTuning::FromJson(nlohmann::json::parse(R"({"fire": {"radius": 3, "Damage": 7}})"), tuning, error))
      << error;
  EXPECT_EQ(tuning.fire.radius, 3.0f);
  EXPECT_EQ(tuning.fire.Damage, 7);
  EXPECT_FALSE(ProjectileTuning::FromJson(nlohmann::json::parse(R"({"smoke": {"seconds": -2}})"), tuning, error));
  EXPECT_NE(error.find("seconds"), std::string::npos) << error;
}

class ExplosionTest : public BlastFixture {
 protected:
  ExplosionTest() { Spawn(); }
};

// A bot of the other team throws: the player and a bot within the radius are reached.
struct ReachCase {
  const char* name;
  float distance;       // from the player, along +Z
  bool wall;            // a wall of the static world between the burst and the player
  Team dealerTeam;
  bool network;
  int playerLoses;
};

TEST_F(ExplosionTest, PlayerIsReachedByDistanceSightAndSide) {
  const ReachCase cases[] = {
      {"at the centre", 0.0f, false, Team::Team2, false, 100},
      {"half way", 5.0f, false, Team::Team2, false, 50},
      {"at the edge", 10.0f, false, Team::Team2, false, 0},
      {"behind a wall", 5.0f, true, Team::Team2, false, 0},
      {"a team-mate's grenade", 5.0f, false, Team::Team1, false, 0},
      {"a replay", 0.0f, false, Team::Team2, true, 0},
  };
  for (const ReachCase& c : cases) {
    Spawn();
    if (c.wall) Wall(2.5f);
    zn_ExplosionDamage& blast = Explosion({0.0f, 0.05f, c.distance}, 100, 10);
    blast.AISetUp(7, c.dealerTeam, "Thrower");
    blast.isNetwork = c.network;
    Frames(1);
    EXPECT_EQ(static_cast<int>(Lost()), c.playerLoses) << c.name;
  }
}

// A bot's hand grenade carries an id of the catalogue that is no explosive (a sniper rifle's, in
// the shipped catalogue): the player killed by it sees the explosion, not that weapon.
TEST_F(ExplosionTest, APlayerKilledByABlastSeesTheExplosionOrTheExplosiveThatMadeIt) {
  const auto& weapons = WeaponData::Instance().allWeapons;
  int launcher = -1;
  for (const zn_GunInfo& weapon : weapons) {
    if (weapon.Type == GunType::Launcher) launcher = weapon.id;
  }
  ASSERT_GE(launcher, 0);
  ASSERT_NE(weapons.at(3).Type, GunType::Grenade);
  const int explosionIcon = -1 - zn_KillFeed::GetCustomIconIndex("Explosion");
  struct Case {
    int weaponID;
    int shown;
  };
  for (const Case& c : {Case{3, explosionIcon}, Case{launcher, launcher}, Case{-5, explosionIcon}}) {
    SCOPED_TRACE(c.weaponID);
    Spawn();
    zn_ExplosionDamage& blast = Explosion({0.0f, 0.05f, 0.0f}, 500, 10);
    blast.AISetUp(7, Team::Team2, "Thrower");
    blast.WeaponID = c.weaponID;
    Frames(1);
    ASSERT_TRUE(hud_->KillCamState().active);
    EXPECT_EQ(hud_->KillCamState().gunID, c.shown);
    EXPECT_EQ(zn_KillFeed::Instance()->Lines().back().gunID, c.shown);
  }
}

TEST_F(ExplosionTest, BotsTakeTheWholeDamageAndTheDealerNothing) {
  BotHealthProbe& near = Bot({0.0f, 0.0f, 8.0f}, "Near");
  BotHealthProbe& far = Bot({0.0f, 0.0f, 16.0f}, "Far");
  BotHealthProbe& thrower = Bot({2.0f, 0.0f, 6.0f}, "Thrower");
  zn_ExplosionDamage& blast = Explosion({0.0f, 0.05f, 6.0f}, 100, 10);
  blast.AISetUp(7, Team::Team2, "Thrower");
  manager_->OnRemoteActorChange("Thrower", std::make_shared<KorvexPlayer>(), true);
  manager_->GetKorvexPlayer("Thrower")->Actor = thrower.gameObject();
  Frames(1);
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_EQ(near.hits[0].damage, 100.0f);  // 2 units from the centre, yet the whole damage
  EXPECT_EQ(near.hits[0].weapon, zn_ExplosionDamage::kDefaultWeaponName);
  EXPECT_EQ(near.hits[0].dealer, 7);
  EXPECT_TRUE(near.hits[0].fromBot);
  EXPECT_TRUE(far.hits.empty());
  EXPECT_TRUE(thrower.hits.empty());
  // The player at 6 units: 40 points of the fall-off.
  EXPECT_EQ(static_cast<int>(Lost()), 40);
}

TEST_F(ExplosionTest, ThePlayersOwnBlastSparesThePlayerAndShakesTheView) {
  int shakes = 0;
  Engine::Subscription shaking =
      zn_EventHandler::PlayerCameraShake().Subscribe([&](const ShakerPresent&, std::string_view, float) { ++shakes; });
  BotHealthProbe& bot = Bot({0.0f, 0.0f, 3.0f});
  zn_ExplosionDamage& blast = Explosion({0.0f, 0.05f, 2.0f}, 80, 8);
  blast.ActorViewID = zn_GameManager::LocalPlayerViewID();
  Frames(1);
  EXPECT_EQ(Lost(), 0.0f);
  ASSERT_EQ(bot.hits.size(), 1u);
  EXPECT_EQ(bot.hits[0].dealer, zn_GameManager::LocalPlayerViewID());
  EXPECT_FALSE(bot.hits[0].fromBot);
  EXPECT_EQ(shakes, 1);

  // Out of reach: no shake; a replay shakes nobody either.
  Explosion({0.0f, 0.05f, 30.0f}, 80, 8);
  zn_ExplosionDamage& replay = Explosion({0.0f, 0.05f, 1.0f}, 80, 8);
  replay.isNetwork = true;
  Frames(1);
  EXPECT_EQ(shakes, 1);
}

TEST_F(ExplosionTest, ARangeDummyTakesABlastOnTheWholeBodyAsThePlayerDoes) {
  Engine::GameObject& object = Engine::GameObject::Create("Dummy");
  object.transform().SetPosition({0.0f, 0.0f, 15.0f});
  TargetDummy& dummy = object.AddComponent<TargetDummy>();
  dummy.SetArmor(100);
  Frames(1);
  Explosion({0.0f, 0.0f, 20.0f}, 100, 10);
  Frames(1);
  // Whichever hit box the sphere touched first: no head multiplier, no armour, 50 at 5 units.
  EXPECT_EQ(dummy.Hits(), 1);
  EXPECT_EQ(dummy.LastHit().damage, 50);
  EXPECT_EQ(dummy.LastHit().toHealth, 50);
  EXPECT_EQ(dummy.ArmorPoints(), 100);
}

TEST_F(ExplosionTest, LooseBodiesAreThrownAndTheBlastGoesAfterHalfItsTime) {
  Engine::GameObject& crate = Engine::GameObject::Create("Crate");
  crate.transform().SetPosition({0.0f, 0.3f, 4.0f});
  auto& box = crate.AddComponent<Engine::BoxCollider>();
  box.size = {0.5f, 0.5f, 0.5f};
  box.RefreshShape();
  auto& body = crate.AddComponent<Engine::Rigidbody>();
  body.SetMass(2.0f);
  Frames(30);  // settles on the floor
  zn_ExplosionDamage& blast = Explosion({0.0f, 0.05f, 2.0f}, 50, 6);
  const Engine::Ref<Engine::GameObject> left = blast.gameObject();
  Frames(2);
  EXPECT_GT(body.Velocity().z, 0.5f);  // away from the centre
  EXPECT_GT(body.Velocity().y, 0.0f);  // and up
  Seconds(blast.DisappearIn * 0.5f + 0.1f);
  EXPECT_FALSE(left);
}

}  // namespace
