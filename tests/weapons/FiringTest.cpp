// The fire paths of the player's gun driven headless through the input actions, with fixed frame
// times and real ray casts: shot-timer cadence, pellets, bursts, damage with distance, spread.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GunFixture.h"
#include "support/TempDir.h"
#include "platform/core/Log.h"
#include "weapons/BulletData.h"
#include "weapons/GunSpread.h"
#include "damage/zn_PlayerHealthManager.h"
#include "weapons/zn_AutoWeaponFire.h"
#include "weapons/zn_Bullet.h"
#include "weapons/zn_HeadAnimator.h"

namespace {

using Testing::GunFixture;
using Testing::TargetBox;

// A single shot can report several pellets, so the two are counted separately. Count subscribes
// but does not zero the counters; tests that reuse them reset them by hand.
class FiringTest : public GunFixture {
 protected:
  // Counts shots (Fired events) and pellets (shot reports) from now on.
  void Count() {
    fired_ = zn_EventHandler::Fired().Subscribe([this](zn_Gun&) { ++shots_; });
    reported_ = Manager().feedback.ShotReported.Subscribe([this](GunType, Engine::Vector3) { ++pellets_; });
  }
  int shots_ = 0;
  int pellets_ = 0;
  Engine::Subscription fired_, reported_;
};

constexpr int kMachineGun = 8;
constexpr int kShotgun = 1;
constexpr int kBurstRifle = 5;
constexpr int kPistol = 0;

TEST_F(FiringTest, HeldMachineGunCarriesTheShotTimerOvershoot) {
  zn_Gun& gun = Draw(kMachineGun);
  gun.Info.FireRate = 0.1f;
  // Enough rounds for the whole hold of about 16 s, so no reload breaks the cadence.
  gun.ammo.bulletsLeft = 100000;
  int frame = 0;
  std::vector<int> shotFrames;
  std::vector<float> carried;  // what was left of the timer when the shot added its interval
  auto shots = zn_EventHandler::Fired().Subscribe([&](zn_Gun& g) {
    shotFrames.push_back(frame);
    // The event arrives after the interval was added to the timer, so taking 0.1 off again leaves
    // the overshoot: the timer runs 0.1 − 7 × 0.016 = −0.012 before the second shot, then 0.088 −
    // 6 × 0.016 = −0.008 before the third.
    carried.push_back(g.shotTimer.shotsInterval - 0.1f);
  });
  Button("Fire", true);
  // The handler reads the loop counter by reference, so `frame` has to be declared outside the
  // loop and hold the index of the frame being run.
  for (frame = 0; frame < 14; ++frame) Frames(1, 0.016f);
  ASSERT_EQ(shotFrames.size(), 3u);
  // The first shot at once; the second once the timer is at −0.012 (7 frames); the overshoot
  // carries, so the third needs only 6 frames, at −0.008.
  EXPECT_EQ(shotFrames[0], 0);
  EXPECT_EQ(shotFrames[1], 7);
  EXPECT_EQ(shotFrames[2], 13);
  EXPECT_NEAR(carried[1], -0.012f, 1e-4f);
  EXPECT_NEAR(carried[2], -0.008f, 1e-4f);
  // Over a long hold: one shot per interval.
  for (; frame < 14 + 1000; ++frame) Frames(1, 0.016f);
  const float seconds = 0.016f * static_cast<float>(frame);
  // 1014 frames of 0.016 s are 16.224 s, or about 162 shots. If the overshoot were dropped, each
  // shot would take 7 frames and only about 145 would be fired.
  EXPECT_NEAR(static_cast<float>(shotFrames.size()), seconds / 0.1f, 1.0f);
}

TEST_F(FiringTest, ShotgunSpendsOneRoundPerShotWhateverItsPellets) {
  struct Case {
    int pellets;
    int bullets;
  };
  // A pellet count of 0 still fires one bullet, the same as a count of 1.
  for (const Case c : {Case{8, 8}, Case{0, 1}, Case{1, 1}}) {
    zn_Gun& gun = Draw(kShotgun);
    gun.presets.pelletsPerShot = c.pellets;
    Count();
    const int before = gun.bulletsLeft();
    Tap("Fire");
    EXPECT_EQ(gun.bulletsLeft(), before - 1) << c.pellets;
    EXPECT_EQ(shots_, 1) << c.pellets;
    EXPECT_EQ(pellets_, c.bullets) << c.pellets;
    shots_ = pellets_ = 0;
    // The equipment is emptied so that the next case does not draw beside this gun.
    Manager().PlayerEquip.clear();
  }
}

TEST_F(FiringTest, PressesOfSingleShotWeaponsAreSpacedByTheirInterval) {
  zn_Gun& gun = Draw(kPistol);
  Count();
  Tap("Fire");
  Tap("Fire");  // inside the interval: nothing
  EXPECT_EQ(shots_, 1);
  // A full interval has to pass from the first shot. The ignored press in between must not restart
  // the wait, or the next tap would come too early.
  Seconds(gun.Info.FireRate);
  Tap("Fire");
  EXPECT_EQ(shots_, 2);
}

// The fall-off starts at 10 units. At 8 the full damage arrives, at 30 about 0.95³ = 0.857 of it,
// and at 25 about 0.9^2.5 = 0.768.
TEST_F(FiringTest, DamageFallsOffWithDistanceAndTheHeadBoxMultiplies) {
  struct Case {
    float distance;
    float coefficient;
    bool head;
  };
  for (const Case c : {Case{8, 0.95f, false}, Case{30, 0.95f, false}, Case{30, 0.95f, true}, Case{25, 0.9f, false}}) {
    zn_Gun& gun = Draw(kPistol);
    gun.Info.distanceDamageReduceCoef = c.coefficient;
    Steady(gun);
    TargetBox& target = Target(c.distance, c.head);
    Tap("Fire");
    Seconds(0.5f);
    ASSERT_EQ(target.records.size(), 1u) << c.distance;
    // The box's centre is where the fall-off is measured from the shooter's root.
    const float d = std::hypot(c.distance, 1.6f);
    const float factor = d < 10 ? 1.0f : std::pow(c.coefficient, d / 10.0f);
    // The reduced damage is rounded up before it is recorded.
    const float expected = std::ceil(static_cast<float>(gun.Damage()) * factor);
    EXPECT_EQ(target.records[0].Damage, expected) << c.distance;
    EXPECT_EQ(target.records[0].Cause, DamageCause::Player);
    EXPECT_EQ(target.records[0].GunID, gun.GunID);
    // The record holds the damage without the head multiplier, which is applied afterwards to the
    // rounded value and then cut to a whole number: 17 × 1.5 would give 25.
    const int onBody = static_cast<int>(c.head ? expected * gun.CurrentUpgrade.headDamageCoef : expected);
    EXPECT_EQ(target.damage[0], onBody) << c.distance;
    // The old target has to be gone before the next case, or the one at 8 would stand in front of
    // the one at 30.
    Engine::Destroy(target.gameObject());
    Manager().PlayerEquip.clear();
    Frames(1);
  }
}

// Standing against a wall or beside stairs, the muzzle is past their face while the eye is not:
// the shot still goes where the crosshair is, instead of into the wall on the way.
TEST_F(FiringTest, AMuzzlePastAWallBesideThePlayerStillHitsWhatTheCrosshairIsOn) {
  zn_Gun& gun = Draw(kPistol);
  Steady(gun);
  TargetBox& target = Target(20.0f);
  const Engine::Vector3 muzzle = gun.MuzzlePosition();
  const Engine::Vector3 eye = Manager().PlayerCamera()->transform().Position();
  ASSERT_GT(std::abs(muzzle.x - eye.x), 0.05f) << "the muzzle sits beside the line of sight";
  // A thin wall face between the eye and the muzzle, along the line of sight and as long as the
  // way a bullet from the muzzle takes to come back to that line.
  Engine::GameObject& wall = Engine::GameObject::Create("Wall");
  // Centred at z = 10 with a length of 20, the wall runs from z = 0 to 20 beside the line of
  // sight. Its thickness of 0.01 fits into the gap between eye and muzzle.
  wall.transform().SetPosition({(eye.x + muzzle.x) / 2.0f, muzzle.y, 10.0f});
  auto& box = wall.AddComponent<Engine::BoxCollider>();
  box.size = {0.01f, 0.3f, 20.0f};
  box.RefreshShape();
  Frames(1);
  // These two casts prove the set-up: the wall separates the eye from the muzzle, while the way
  // from the eye to the target is free. The second cast ends 0.6 before the target's centre, so
  // that the target's own box is not what it hits.
  ASSERT_TRUE(Engine::Physics::Linecast(eye, muzzle));
  ASSERT_FALSE(Engine::Physics::Linecast(eye, target.transform().Position() - Engine::Vector3(0, 0, 0.6f)));
  Tap("Fire");
  Seconds(0.5f);
  EXPECT_EQ(target.records.size(), 1u);
}

// The exponent is distance / 10 with its fraction kept: 0.9^2.5 = 0.7684 at 25, where whole tens
// would give 0.81. Below 10 units nothing is taken off, and at exactly 10 the first full step
// applies.
TEST(BulletDataTest, FallOffIsTheCoefficientPerTenUnitsNotTruncated) {
  struct Case {
    float coefficient, distance, factor;
  };
  for (const Case c : {Case{0.9f, 25, 0.7684f}, Case{0.9f, 9.99f, 1}, Case{0.9f, 10, 0.9f}, Case{0.95f, 30, 0.857375f},
                       Case{0.5f, 0, 1}}) {
    BulletData data;
    data.distanceDamageReducing = c.coefficient;
    EXPECT_NEAR(data.CalculateDamageReduce(c.distance), c.factor, 1e-3f) << c.distance;
  }
}

TEST_F(FiringTest, ABulletWithoutAShooterDealsNothing) {
  Steady(Draw(kPistol));
  game_->LocalActor.reset();
  TargetBox& target = Target(8);
  // The capture has to exist before the shot, since the error is logged while the bullet is being
  // fired or handled.
  Engine::LogCapture log;
  Tap("Fire");
  Seconds(0.3f);
  EXPECT_TRUE(target.records.empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Korvex actor has not been assigned"));
}

TEST_F(FiringTest, OnePressOneBurstAndTwoLeftFireTwoThenReload) {
  zn_Gun& gun = Draw(kBurstRifle);
  Count();
  Tap("Fire");
  // The burst has to fit into one shot interval, so by now all its rounds are out and the burst
  // flag is cleared.
  Seconds(gun.Info.FireRate);
  EXPECT_EQ(pellets_, gun.presets.roundsPerBurst);
  EXPECT_FALSE(gun.isBursting);

  pellets_ = 0;
  // Fewer rounds than a burst needs: the burst must end at the empty clip and go on to the reload.
  gun.ammo.bulletsLeft = 2;
  // Read before the reload takes its rounds from the reserve, because the expected refill is the
  // smaller of this number and a full clip.
  const int reserve = gun.numberOfClips();
  Tap("Fire");
  Seconds(2 * gun.presets.lagBetweenShots + 0.01f);
  EXPECT_EQ(pellets_, 2);
  EXPECT_EQ(gun.bulletsLeft(), 0);
  EXPECT_TRUE(gun.isReloading);
  // 0.2 s of delay, then the level's reload time (counted from the last bullet's wait, a few
  // frames ago).
  Seconds(0.2f + gun.CurrentUpgrade.ReloadTime - 0.1f);
  // Sampled shortly before the end of the reload and again shortly after it, so a refill that
  // comes too early fails as well as one that comes too late.
  EXPECT_EQ(gun.bulletsLeft(), 0);
  Seconds(0.15f);
  EXPECT_EQ(gun.bulletsLeft(), std::min(reserve, gun.ammo.bulletsPerClip));
  EXPECT_FALSE(gun.isReloading);
}

TEST_F(FiringTest, SpreadGrowsPerFrameAndCrouchingHalvesGrowthAndFloor) {
  SpreadPresent preset;
  preset.spreadPerSecond = 0.2f;
  preset.decreaseSpreadPerSec = 0.1f;
  struct Case {
    bool crouching;
    float afterThreeFiringFrames;
    float floor;
  };
  for (const Case c : {Case{false, 1.6f, 1.0f}, Case{true, 0.8f, 0.5f}}) {
    GunSpread spread;
    spread.range = {1.0f, 3.0f};
    spread.spread = spread.BaseSpread(c.crouching);
    // Update takes no frame time: each call adds the whole spreadPerSecond. Standing gives 1 + 3 ×
    // 0.2 = 1.6; crouching starts at half the floor and adds half as much, 0.5 + 3 × 0.1 = 0.8.
    for (int i = 0; i < 3; ++i) spread.Update(true, c.crouching, preset);
    EXPECT_NEAR(spread.spread, c.afterThreeFiringFrames, 1e-5f);
    for (int i = 0; i < 100; ++i) spread.Update(false, c.crouching, preset);
    EXPECT_NEAR(spread.spread, c.floor, 1e-5f);
    // The upper limit is not halved. From 0.5 in steps of 0.1 the crouching case needs 25 calls to
    // reach 3, so 100 are plenty for both.
    for (int i = 0; i < 100; ++i) spread.Update(true, c.crouching, preset);
    EXPECT_NEAR(spread.spread, 3.0f, 1e-5f);
  }
}

TEST_F(FiringTest, CrouchingPlayerGunSpreadsAtHalfRate) {
  zn_Gun& gun = Draw(kMachineGun);
  zn_EventHandler::DispatchFPStateChange(PlayerFPState::Crouching);
  // Idle frames let the spread settle on the lower crouching floor before the growth is measured.
  Frames(10);
  EXPECT_NEAR(gun.spread.spread, gun.BaseSpread(), 1e-5f);
  EXPECT_NEAR(gun.BaseSpread(), gun.presets.spreadPresent.spreadMinMax.x * 0.5f, 1e-5f);
  Button("Fire", true);
  Frames(2);
  const float base = gun.BaseSpread();
  // Two firing frames at half rate add up to one whole spreadPerSecond.
  EXPECT_NEAR(gun.spread.spread, base + gun.presets.spreadPresent.spreadPerSecond, 1e-4f);
}

// The zooms ease toward their values and get a tolerance after one second. The spread range
// returns to its default exactly, not by easing.
TEST_F(FiringTest, AimingNarrowsTheSpreadAndZoomsBothCameras) {
  zn_Gun& gun = Draw(kMachineGun);
  Button("Aim", true);
  Seconds(1.0f);
  EXPECT_TRUE(gun.isAiming);
  EXPECT_NEAR(Manager().PlayerCamera()->fieldOfView, gun.presets.aimZoom, 0.05f);
  EXPECT_NEAR(Manager().WeaponCamera()->fieldOfView, gun.presets.weaponCameraAimFOV, 0.05f);
  EXPECT_NEAR(gun.spread.range.y, gun.defaultSpreadRange.y * gun.presets.spreadPresent.spreadAimMultiplier, 1e-5f);
  Button("Aim", false);
  Seconds(1.0f);
  EXPECT_NEAR(Manager().PlayerCamera()->fieldOfView, gun.playerDefaultZoom, 0.05f);
  EXPECT_EQ(gun.spread.range, gun.defaultSpreadRange);
}

}  // namespace

namespace {

constexpr int kSniper = 3;

TEST_F(FiringTest, DesktopSniperPressFiresForAMomentWhileAHeldMachineGunFiresUntilEmpty) {
  zn_Gun& sniper = Draw(kSniper);
  Tap("Fire");
  EXPECT_TRUE(sniper.isFiring);
  // A tap keeps the sniper's firing flag up for more than 0.1 s and less than about 0.15 s,
  // although the button has already been released.
  Seconds(0.1f);
  EXPECT_TRUE(sniper.isFiring);
  Seconds(0.05f);
  EXPECT_FALSE(sniper.isFiring);

  zn_Gun& rifle = Draw(kMachineGun);
  // Without automatic reload the clip stays at zero, so the held trigger has nothing left to fire
  // and the flag must drop.
  rifle.presets.AutoReload = false;
  rifle.ammo.bulletsLeft = 5;
  Button("Fire", true);
  Frames(2);
  EXPECT_TRUE(rifle.isFiring);
  Seconds(5 * rifle.Info.FireRate + 0.05f);
  EXPECT_EQ(rifle.bulletsLeft(), 0);
  EXPECT_FALSE(rifle.isFiring);
}

TEST_F(FiringTest, SniperShotBlocksAimingWhileTheHandsWorkTheBolt) {
  zn_Gun& sniper = Draw(kSniper);
  const float block = sniper.presets.semiReloadDuration;
  // Half the block minus 0.05 s is waited further down, which is a positive time only if the block
  // is longer than 0.1 s.
  ASSERT_GT(block, 0.1f);
  zn_HeadAnimator& head = *Manager().HeadAnimator();
  Engine::Transform& holder = Manager().transform();
  // Degrees the holder is turned from rest, about any axis.
  auto turned = [&] { return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(holder.LocalRotation().w)))); };
  // The aim button is held to the end of the test, so the aim has to come back by itself once the
  // block is over.
  Button("Aim", true);
  Frames(2);
  EXPECT_TRUE(sniper.isAiming);
  EXPECT_FALSE(head.Playing());
  Tap("Fire");
  EXPECT_FALSE(sniper.isAiming);
  EXPECT_TRUE(head.Playing());
  Seconds(block * 0.5f);
  EXPECT_GT(turned(), 5.0f);  // rolled in and dipped mid-cycle
  // Stops about 0.05 s before the block ends, and the next wait carries it past that point: aiming
  // is checked on both sides of the end.
  Seconds(block * 0.5f - 0.05f);
  EXPECT_FALSE(sniper.isAiming);
  Seconds(0.1f);
  EXPECT_TRUE(sniper.isAiming);
  EXPECT_FALSE(head.Playing());
  EXPECT_LT(turned(), 0.01f);  // back at rest
}

TEST_F(FiringTest, TheRoundEndLeavesTheGunSilentAndTheStateReportFollowsIt) {
  zn_Gun& rifle = Draw(kMachineGun);
  Button("Aim", true);
  Frames(1);
  EXPECT_EQ(rifle.FPState, PlayerFPState::Aiming);
  Button("Fire", true);
  Frames(1);
  EXPECT_EQ(rifle.FPState, PlayerFPState::FireAiming);
  Button("Fire", false);
  Button("Aim", false);
  Frames(1);
  EXPECT_EQ(rifle.FPState, PlayerFPState::Idle);

  // After the round end a held trigger must not spend a round, though the same gun fired on
  // request just before.
  zn_EventHandler::OnRoundEnd().Raise();
  const int left = rifle.bulletsLeft();
  Button("Fire", true);
  Seconds(0.5f);
  EXPECT_EQ(rifle.bulletsLeft(), left);
}

TEST_F(FiringTest, AutoShootFiresOnceTheCrosshairRestedOnAnEnemy) {
  zn_Gun& rifle = Draw(kMachineGun);
  auto& autoFire = Manager().gameObject().AddComponent<zn_AutoWeaponFire>();
  autoFire.gunManager = Manager();
  autoFire.autoShootOn = true;
  rifle.Info.WaitToFireTime = 0.3f;
  TargetBox& enemy = Target(10.0f);
  auto record = std::make_shared<KorvexPlayer>();
  // The record is tied to the target by name: the box under the crosshair counts as an enemy only
  // if its object's name leads to a living player of the game.
  record->Name = enemy.gameObject().Name();
  game_->OnRemoteActorChange(record->Name, record, true);
  const int left = rifle.bulletsLeft();
  // 0.25 s is still inside the wait of 0.3 s; the next 0.1 s goes past it. No fire button is
  // pressed anywhere in this test.
  Seconds(0.25f);
  EXPECT_EQ(rifle.bulletsLeft(), left);
  Seconds(0.1f);
  EXPECT_LT(rifle.bulletsLeft(), left);

  // Not an enemy any more (dead): the trigger rests after the forget time.
  record->isAlive = false;
  // The trigger may still fire during this time, so the rounds are counted only after it and must
  // then stay the same.
  Seconds(0.3f);
  const int after = rifle.bulletsLeft();
  Seconds(0.5f);
  EXPECT_EQ(rifle.bulletsLeft(), after);
}

}  // namespace

namespace {

TEST_F(FiringTest, OnAPhoneAPressShootsOnceAndAHeldMachineGunKeepsShooting) {
  // Declared first so that the folder lives as long as the test that uses it as the device's data
  // path.
  Testing::TempDir data;
  Engine::Device::Configure({data.Path(), true, "en_US"});
  zn_Gun& pistol = Draw(kPistol);
  Count();
  Button("Fire", true);
  Seconds(1.0f);  // held: a pistol on a phone fires once per press
  Button("Fire", false);
  Frames(1);
  EXPECT_EQ(shots_, 1);
  EXPECT_EQ(pistol.bulletsLeft(), pistol.ammo.bulletsPerClip - 1);

  zn_Gun& rifle = Draw(kMachineGun);
  shots_ = 0;
  Button("Fire", true);
  // The first shot falls at once and the tenth after nine intervals. Stopping 0.01 s before ten
  // intervals keeps the eleventh out.
  Seconds(10 * rifle.Info.FireRate - 0.01f);
  EXPECT_EQ(shots_, 10);
  EXPECT_TRUE(rifle.isFiring);
}

}  // namespace

namespace {

TEST_F(FiringTest, ABotBulletHurtsThePlayerWithoutFallOff) {
  Engine::GameObject& player = *game_->LocalPlayer;
  player.SetTag("Player");
  auto& body = player.AddComponent<Engine::CapsuleCollider>();
  body.center = {0.0f, 0.9f, 0.0f};
  body.height = 1.8f;
  body.radius = 0.4f;
  body.RefreshShape();
  auto& health = player.AddComponent<zn_PlayerHealthManager>();
  // Protection is switched off and the teams differ, so neither can hold back the damage being
  // measured.
  health.protecTime = 0;
  health.thisPlayerTeam = Team::Team1;
  auto bot = std::make_shared<KorvexPlayer>();
  bot->Name = "Bot9";
  bot->Team = Team::Team2;
  // The shooter is registered as a player, so the name given to the bullet below can be matched to
  // an actor.
  game_->OnRemoteActorChange(bot->Name, bot, true);
  Frames(1);
  const float before = health.health;

  auto shot = std::make_shared<BulletData>();
  shot->Damage = 27.4f;
  shot->Speed = 100.0f;
  shot->Position = {0.0f, 1.0f, 40.0f};  // far: no fall-off for bots' bullets
  // A strong fall-off makes a mistake obvious: over 40 units 0.5⁴ would leave a sixteenth of the
  // damage.
  shot->distanceDamageReducing = 0.5f;
  // The bullet starts at z = 10 and flies toward the player, while the data names a shot position
  // at z = 40. The flight is short, but the distance from the stated origin is long.
  zn_Bullet* bullet = zn_Bullet::Take("bullet", {0.0f, 1.0f, 10.0f}, Engine::LookRotation({0.0f, 0.0f, -1.0f}));
  ASSERT_NE(bullet, nullptr);
  bullet->SetUp(shot);
  RoomMember member;
  member.Name = bot->Name;
  member.Team = static_cast<int>(Team::Team2);
  bullet->AISetUp(member);
  Seconds(0.3f);
  // 27.4 is rounded up to 28 and taken off in full.
  EXPECT_FLOAT_EQ(health.health, before - 28.0f);
}

}  // namespace
