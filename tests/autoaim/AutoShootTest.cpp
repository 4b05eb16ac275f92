// Auto-shoot: the drawn weapon fires once the crosshair has rested on an enemy for the weapon's
// WaitToFireTime, only within its ViewRange (a knife's reach for a knife), only with the option on,
// never for a grenade or at somebody on the player's side; a long wait shows its progress.
#include <gtest/gtest.h>

#include "weapons/GunFixture.h"
#include "weapons/zn_AutoWeaponFire.h"

namespace {

constexpr int kMachineGun = 8;
constexpr int kKnife = 4;
constexpr int kGrenade = 12;

struct AutoShootCase {
  const char* name;
  int weapon;
  float distance;    // of the target from the player
  float viewRange;   // the weapon's
  float wait;        // its WaitToFireTime
  Team targetTeam;
  bool optionOn;
  bool fires;        // within wait + a little
};

class AutoShootTest : public Testing::GunFixture {
 protected:
  zn_AutoWeaponFire& AutoFire(bool on) {
    auto& autoFire = Manager().gameObject().GetOrAddComponent<zn_AutoWeaponFire>();
    autoFire.gunManager = Manager();
    autoFire.autoShootOn = on;
    return autoFire;
  }
};

TEST_F(AutoShootTest, FiresAfterTheWaitWithinTheViewRangeOnlyAtEnemies) {
  const AutoShootCase cases[] = {
      {"an enemy within range", kMachineGun, 20.0f, 50.0f, 0.3f, Team::Team2, true, true},
      {"no wait at all", kMachineGun, 20.0f, 50.0f, 0.0f, Team::Team2, true, true},
      {"beyond the view range", kMachineGun, 60.0f, 50.0f, 0.3f, Team::Team2, true, false},
      {"a team-mate", kMachineGun, 20.0f, 50.0f, 0.3f, Team::Team1, true, false},
      {"the option off", kMachineGun, 20.0f, 50.0f, 0.3f, Team::Team2, false, false},
      {"a knife within its reach", kKnife, 2.5f, 50.0f, 0.0f, Team::Team2, true, true},
      {"a knife beyond its reach", kKnife, 4.0f, 50.0f, 0.0f, Team::Team2, true, false},
  };
  game_->LocalTeam = Team::Team1;
  for (const AutoShootCase& c : cases) {
    zn_Gun& gun = Draw(c.weapon);
    gun.Info.ViewRange = c.viewRange;
    gun.Info.WaitToFireTime = c.wait;
    AutoFire(c.optionOn);
    Testing::TargetBox& target = Target(c.distance);
    auto record = std::make_shared<KorvexPlayer>();
    record->Name = target.gameObject().Name();
    record->Team = c.targetTeam;
    game_->OnRemoteActorChange(record->Name, record, true);
    // The weapon asks the auto-shoot once a frame; its shots are heard here.
    int frames = 0;
    int shotAt = -1;
    Engine::Subscription shots = Manager().feedback.ShotReported.Subscribe([&](GunType, Engine::Vector3) {
      if (shotAt < 0) shotAt = frames;
    });
    for (; frames < 60 && shotAt < 0; ++frames) Frames(1);
    EXPECT_EQ(shotAt >= 0, c.fires) << c.name;
    if (c.fires) {
      EXPECT_NEAR(static_cast<float>(shotAt) / 60.0f, c.wait, 1.5f / 60.0f) << c.name;
    }
    record->isAlive = false;
    Engine::Destroy(target.gameObject());
    Frames(20);  // the forget time passes
  }
}

TEST_F(AutoShootTest, ALongWaitShowsItsProgressAndAGrenadeNeverFires) {
  zn_Gun& gun = Draw(kMachineGun);
  gun.Info.WaitToFireTime = 1.0f;
  zn_AutoWeaponFire& autoFire = AutoFire(true);
  Testing::TargetBox& target = Target(10.0f);
  auto record = std::make_shared<KorvexPlayer>();
  record->Name = target.gameObject().Name();
  game_->OnRemoteActorChange(record->Name, record, true);
  Frames(30);
  EXPECT_TRUE(autoFire.ProgressShown());
  EXPECT_NEAR(autoFire.ProgressFill(), 0.5f, 0.05f);

  zn_Gun& grenade = Draw(kGrenade);
  grenade.Info.WaitToFireTime = 0.0f;
  Frames(1);
  EXPECT_FALSE(autoFire.Fire());
  EXPECT_FALSE(autoFire.ProgressShown());
}

}  // namespace
