// The hand shake and the view recoil pivot on the weapons' own fixture: shots through the fire
// action, fixed frames.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "weaponfeel/HandsShaker.h"
#include "weaponfeel/zn_Recoil.h"
#include "weapons/GunFixture.h"

namespace {

constexpr int kSniper = 3;
constexpr int kRifle = 8;

class HandsAndPivotTest : public Testing::GunFixture {
 protected:
  // The trigger sits on the same object and is handed the shaker directly. A Fired event can
  // therefore start a shake without the tests calling the shaker themselves.
  HandsAndPivotTest() {
    shaker_ = Manager().gameObject().AddComponent<HandsShaker>();
    Manager().gameObject().AddComponent<HandsShakeTrigger>()._shaker = shaker_;
  }
  Engine::Ref<HandsShaker> shaker_;
};

TEST_F(HandsAndPivotTest, AShotPushesTheHandsForwardOverOneOverForwardSpeedAndBack) {
  zn_Gun& gun = Draw(kSniper);
  gun.presets.useHandsShaker = true;
  // The speeds are inverse durations: forward takes 1 / 20 = 0.05 s and back takes 1 / 5 = 0.2 s.
  // The gun is not aiming, so NormalOffset is the offset expected below and not ScopeOffset.
  gun.presets.handsShaker = HandsShakerData{.ForwardSpeed = 20, .BackwardSpeed = 5, .NormalOffset = -0.1f, .ScopeOffset = -0.02f};
  zn_EventHandler::CallFiredEvent(gun);
  ASSERT_TRUE(shaker_->InProgress());
  // Steps of 1/600 s put about 30 frames into the short forward phase, so sampling at 0.05 s lands
  // on the peak within the 1e-3 tolerance.
  Seconds(0.05f, 1.0f / 600.0f);
  EXPECT_NEAR(shaker_->Offset(), -0.1f, 1e-3f);  // forward done after 0.05 s
  EXPECT_NEAR(gun.transform().LocalPosition().z, -0.1f, 1e-3f);
  Seconds(0.2f);
  EXPECT_TRUE(shaker_->InProgress());
  Seconds(0.05f);  // back over 0.2 s
  EXPECT_FALSE(shaker_->InProgress());
  EXPECT_NEAR(gun.transform().LocalPosition().z, 0.0f, 1e-5f);
}

TEST_F(HandsAndPivotTest, ANewShakeSnapsBackFirstAndWeaponsWithoutTheShakerDoNotMove) {
  zn_Gun& gun = Draw(kSniper);
  gun.presets.useHandsShaker = true;
  gun.presets.handsShaker = HandsShakerData{.ForwardSpeed = 10, .BackwardSpeed = 1, .NormalOffset = -0.1f};
  zn_EventHandler::CallFiredEvent(gun);
  // Forward ends at 0.1 s, so this stops 0.1 s into a return that takes 1 s, with the hands still
  // well away from rest.
  Seconds(0.2f);
  zn_EventHandler::CallFiredEvent(gun);  // mid-way back: from rest again
  // Exactly one forward phase of the second shake. The full offset is reached again and not
  // exceeded, which shows that the two shakes do not add up.
  Seconds(0.1f);
  EXPECT_NEAR(gun.transform().LocalPosition().z, -0.1f, 0.005f);
  Seconds(1.2f);
  EXPECT_NEAR(gun.transform().LocalPosition().z, 0.0f, 1e-5f);

  // The earlier shake has run out by now, so InProgress can only become true if this shot starts a
  // new one.
  gun.presets.useHandsShaker = false;
  zn_EventHandler::CallFiredEvent(gun);
  EXPECT_FALSE(shaker_->InProgress());
}

TEST_F(HandsAndPivotTest, ThePivotTiltsTowardTheRecoilWhileFiringAndEasesBack) {
  // The recoil component goes on the parent of the manager's transform and inserts its own pivot
  // above that object. The parent check below depends on this order.
  Engine::GameObject& eye = Manager().transform().Parent()->gameObject();
  zn_Recoil& recoil = eye.AddComponent<zn_Recoil>();
  zn_Gun& gun = Draw(kRifle);
  // Enough rounds for the whole hold, so that no reload interrupts the firing and lets the pivot
  // ease back early.
  gun.ammo.bulletsLeft = 1000;
  ASSERT_TRUE(recoil.m_Transform);  // made between the camera and its parent
  EXPECT_EQ(eye.transform().Parent(), &recoil.m_Transform->transform());
  const RecoilPresent& preset = gun.presets.recoil;
  Button("Fire", true);
  Seconds(3.0f);
  const Engine::Vector3 tilt = recoil.m_Transform->transform().LocalEulerAngles();
  // DeltaAngle gives the signed shortest turn from zero, so a pitch stored as 358° compares as
  // −2°. Upward recoil is negative x, and sideways recoil is positive y.
  EXPECT_NEAR(Engine::DeltaAngle(0.0f, tilt.x), -preset.verticalRecoil, 0.05f);
  EXPECT_NEAR(Engine::DeltaAngle(0.0f, tilt.y), preset.horizontalRecoil, 0.05f);
  Button("Fire", false);
  Seconds(6.0f);
  EXPECT_NEAR(recoil.Recoil, 0.0f, 0.01f);
}

TEST_F(HandsAndPivotTest, ManualRecoilOffsetsTheLookWhileFiring) {
  Engine::GameObject& eye = Manager().transform().Parent()->gameObject();
  zn_Recoil& recoil = eye.AddComponent<zn_Recoil>();
  zn_Gun& gun = Draw(kRifle);
  gun.ammo.bulletsLeft = 1000;
  gun.presets.recoil.automaticallyComeBack = false;
  gun.RecoilSpeed = 4.0f;  // each shot's kick sets the speed the look follows at
  // The requested 10 lies above MaxRecoil, so the stored value must stop at the maximum at once,
  // before any frame runs.
  recoil.SetRecoil(10.0f, 4.0f);
  EXPECT_FLOAT_EQ(recoil.Recoil, recoil.MaxRecoil);  // clamped
  Button("Fire", true);
  Seconds(2.0f);
  // Recoil is the target, and lerpRecoil is the value that follows it while the trigger is held.
  EXPECT_NEAR(recoil.lerpRecoil, recoil.MaxRecoil, 0.01f);
  Button("Fire", false);
  // With come-back off, letting go clears Recoil within two frames, where the pivot of the test
  // above is given seconds to ease back.
  Frames(2);
  EXPECT_FLOAT_EQ(recoil.Recoil, 0.0f);
  EXPECT_FALSE(recoil.wasFiring);
}

TEST_F(HandsAndPivotTest, AWeaponWithoutComeBackKicksTheClimbOnEachShotUpToTheMaximum) {
  Engine::GameObject& eye = Manager().transform().Parent()->gameObject();
  zn_Recoil& recoil = eye.AddComponent<zn_Recoil>();
  struct Case {
    bool comesBack;
    int shots;
    float climb;  // Recoil while still firing, degrees
  };
  // A kick of 1.5° a shot; the climb stops at MaxRecoil (5°).
  const Case cases[] = {{false, 1, 1.5f}, {false, 3, 4.5f}, {false, 5, 5.0f}, {true, 3, 0.0f}};
  zn_Gun& gun = Draw(kRifle);
  gun.RecoilAmount = 1.5f;
  gun.RecoilSpeed = 3.0f;
  // The gun and the recoil component are shared by all cases, so each one has to leave Recoil near
  // zero for the next. Three kicks give 3 × 1.5 = 4.5°; five would give 7.5° and are held at 5°.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "comes back " << c.comesBack << ", " << c.shots << " shots");
    gun.presets.recoil.automaticallyComeBack = c.comesBack;
    gun.ammo.bulletsLeft = 100;
    int shots = 0, kicks = 0;
    // Both handlers capture this pass's counters by reference, so the subscriptions must not
    // outlive the loop body.
    auto fired = zn_EventHandler::Fired().Subscribe([&](zn_Gun&) { ++shots; });
    auto kicked = Manager().feedback.Kicked.Subscribe([&](float, float) { ++kicks; });
    Button("Fire", true);
    // Stepping single frames stops right at the wanted shot, before another can add to the climb.
    // The limit of 600 frames turns a gun that does not fire into a failed assertion and not an
    // endless loop.
    for (int frame = 0; frame < 600 && shots < c.shots; ++frame) Frames(1);
    ASSERT_EQ(shots, c.shots);
    // Kicked is raised once per shot for a weapon without come-back and not at all for one with
    // it.
    EXPECT_EQ(kicks, c.comesBack ? 0 : c.shots);
    if (!c.comesBack) {
      EXPECT_FLOAT_EQ(recoil.Recoil, c.climb);
      EXPECT_FLOAT_EQ(recoil.RecoilSpeed, gun.RecoilSpeed);
    }
    Button("Fire", false);
    Seconds(3.0f);  // the climb is folded into the view, or the pivot is back
    EXPECT_NEAR(recoil.Recoil, 0.0f, 0.01f);
  }
}

}  // namespace
