// Thrown and launched projectiles: when a fused grenade bursts, who each kind of burst credits
// (the thrower for a hand grenade by fuse or on impact, the local player for a launcher shell), the
// launcher shell sparing its shooter, and a molotov's fire knowing who set it.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "projectiles/BlastFixture.h"
#include "weapons/DestroyAfter.h"
#include "weapons/zn_DamageArea.h"
#include "weapons/zn_GrenadeLauncherProjectile.h"
#include "weapons/zn_Projectile.h"

namespace {

using Testing::BlastFixture;
using Testing::BotHealthProbe;

constexpr int kBotThrower = 9;

class ProjectileTest : public BlastFixture {
 protected:
  ProjectileTest() { Spawn(); }

  BulletData Shot(float damage) const {
    BulletData data;
    data.Damage = damage;
    data.WeaponID = 12;
    data.WeaponName = "M67 grenade";
    data.KorvexActor = manager_->LocalActor;
    data.ActorViewID = zn_GameManager::LocalPlayerViewID();
    return data;
  }

  // A projectile of `path` at `at` looking straight down, placed and enabled.
  Engine::GameObject& Place(std::string_view path, Engine::Vector3 at) {
    Engine::GameObject* object = Engine::Templates::Instantiate(path);
    EXPECT_NE(object, nullptr);
    object->transform().SetPositionAndRotation(at, Engine::Euler(90.0f, 0.0f, 0.0f));
    object->SetActive(true);
    return *object;
  }
};

struct ThrowCase {
  const char* name;
  bool onHit;
  bool botThrow;
  int fuse;
  float burstsAfter;  // seconds after the throw
};

TEST_F(ProjectileTest, HandGrenadesBurstByFuseOrImpactAndCreditTheThrower) {
  const ThrowCase cases[] = {
      {"a fuse of three seconds", false, false, 3, 3.0f},
      {"a fuse of one second", false, false, 1, 1.0f},
      {"no fuse at all", false, false, 0, 1.0f},
      {"a bot's fused throw", false, true, 2, 2.0f},
      {"an impact grenade", true, false, 3, 0.0f},
      {"a bot's impact grenade", true, true, 3, 0.0f},
  };
  for (const ThrowCase& c : cases) {
    BotHealthProbe& target = Bot({0.0f, 0.0f, 7.0f});
    zn_Projectile& grenade = *Place("Weapons/HandGrenade", {0.0f, 0.5f, 6.0f}).GetComponent<zn_Projectile>();
    grenade.OnHit = c.onHit;
    grenade.SetFuse({c.fuse, 6.0f});
    if (c.botThrow) grenade.AISetUp(kBotThrower, Team::Team2, "Thrower");
    grenade.SetUp(Shot(100));
    if (c.burstsAfter > 0.0f) {
      Seconds(c.burstsAfter - 0.1f);
      EXPECT_TRUE(target.hits.empty()) << c.name << ": too early";
    }
    Seconds(0.3f);
    ASSERT_EQ(target.hits.size(), 1u) << c.name;
    EXPECT_EQ(target.hits[0].damage, 100.0f) << c.name;
    EXPECT_EQ(target.hits[0].weapon, "M67 grenade") << c.name;
    EXPECT_EQ(target.hits[0].dealer, c.botThrow ? kBotThrower : zn_GameManager::LocalPlayerViewID()) << c.name;
    EXPECT_EQ(target.hits[0].fromBot, c.botThrow) << c.name;
    Engine::Destroy(target.gameObject());
    Seconds(2.0f);  // the explosion goes
  }
}

TEST_F(ProjectileTest, LauncherShellCreditsTheLocalPlayerAndSparesItsShooter) {
  Weapons::EnsureProjectilePools();
  BotHealthProbe& target = Bot({0.0f, 0.0f, 5.0f});
  // Fired from inside the player's own body: it flies on through it.
  Engine::GameObject& shell = Place("Weapons/LauncherGrenade", {0.0f, 1.0f, 0.0f});
  shell.transform().SetRotation(Engine::Euler(20.0f, 0.0f, 0.0f));
  auto& projectile = *shell.GetComponent<zn_GrenadeLauncherProjectile>();
  const Engine::Ref<zn_GrenadeLauncherProjectile> shellAlive = &projectile;
  projectile.ExplosionRadius = 6.0f;
  BulletData data = Shot(150);
  data.Speed = 12.0f;
  data.KorvexActor->Actor = manager_->LocalPlayer;
  projectile.SetInfo(data);
  Seconds(2.0f);
  ASSERT_EQ(target.hits.size(), 1u);
  EXPECT_EQ(target.hits[0].damage, 150.0f);
  EXPECT_EQ(target.hits[0].dealer, zn_GameManager::LocalPlayerViewID());
  EXPECT_FALSE(target.hits[0].fromBot);
  // The shell went with its explosion (read through a handle: the object may be freed).
  EXPECT_TRUE(!shellAlive || !shellAlive->detecting);
  EXPECT_EQ(Lost(), 0.0f);
  // The explosion came from the match's pool and is back in it.
  EXPECT_GT(pools_->Capacity(Weapons::kExplosionPool), 0);
  EXPECT_EQ(pools_->Available(Weapons::kExplosionPool), pools_->Capacity(Weapons::kExplosionPool));
}

TEST_F(ProjectileTest, AMolotovLeavesAFireThatKnowsWhoSetIt) {
  zn_Projectile& molotov = *Place("Weapons/Molotov", {0.0f, 1.0f, 6.0f}).GetComponent<zn_Projectile>();
  molotov.AISetUp(kBotThrower, Team::Team2, "Thrower");
  molotov.SetUp(Shot(0));
  Seconds(1.0f);
  std::vector<zn_DamageArea*> fires;
  Engine::World::Current().FindObjectsOfType(fires);
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_TRUE(fires[0]->isPlayerCaused);
  ASSERT_TRUE(fires[0]->cacheInformation.has_value());
  EXPECT_EQ(fires[0]->cacheInformation->From, "Thrower");
  EXPECT_NEAR(fires[0]->transform().Position().z, 6.0f, 0.2f);
}

}  // namespace

namespace {

using Testing::BlastFixture;

class MarksTest : public BlastFixture {};

TEST_F(MarksTest, BulletHolesComeFromTheirPoolFaceTheSurfaceAndGoBack) {
  Engine::LogCapture log;
  Weapons::LeaveBulletHole({0.0f, 1.0f, 5.0f}, {0.0f, 0.0f, -1.0f});  // no pool yet: no mark, no fault
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "decal"));
  Weapons::EnsureProjectilePools();
  const int capacity = pools_->Capacity(Weapons::kBulletHolePool);
  ASSERT_GT(capacity, 0);
  Weapons::LeaveBulletHole({0.0f, 1.0f, 5.0f}, {0.0f, 0.0f, -1.0f});
  EXPECT_EQ(pools_->Available(Weapons::kBulletHolePool), capacity - 1);
  std::vector<DecalDestroyer*> marks;
  Engine::World::Current().FindObjectsOfType(marks);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(glm::dot(marks[0]->transform().Forward(), Engine::Vector3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-4f);
  Seconds(marks[0]->lifeTime + 0.1f);
  EXPECT_EQ(pools_->Available(Weapons::kBulletHolePool), capacity);
}

}  // namespace
