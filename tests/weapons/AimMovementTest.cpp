// The hip-to-aim transition of the drawn weapon's model, driven by the aim action with fixed frames.
#include <gtest/gtest.h>

#include <vector>

#include "GunFixture.h"
#include "weapons/zn_WeaponMovements.h"

namespace {

using State = AimMovement::State;

constexpr int kRifle = 8;

class AimMovementTest : public Testing::GunFixture {
 protected:
  // The weapon is drawn and one frame run before the aim movement is fetched. The subscription
  // comes last, so seen_ holds only the changes a test causes itself.
  void SetUp() override {
    gun_ = &Draw(kRifle);
    Frames(1);
    aim_ = Manager().gameObject().GetComponent<zn_WeaponMovements>()->Aim();
    ASSERT_NE(aim_, nullptr);
    states_ = aim_->StateChanged.Subscribe([this](State s) { seen_.push_back(s); });
  }
  Engine::Vector3 ModelPosition() const { return gun_->transform().LocalPosition(); }

  zn_Gun* gun_ = nullptr;
  AimMovement* aim_ = nullptr;
  std::vector<State> seen_;
  Engine::Subscription states_;
};

// The speed is constant: 2 units/s × 0.05 s = 0.1 unit a frame, so the way of 0.5 takes five
// moving frames after the one that changes the state.
TEST_F(AimMovementTest, WithoutSmoothingTheModelMovesAtAimSmoothUnitsPerSecond) {
  gun_->presets.useSmooth = false;
  gun_->presets.AimSmooth = 2;
  gun_->presets.AimPosition = {0.0f, 0.0f, 0.5f};
  Button("Aim", true);
  Frames(1, 0.05f);  // Default → DefaultToAimed; the move starts on the next frame
  EXPECT_EQ(aim_->CurrentState(), State::DefaultToAimed);
  Frames(1, 0.05f);
  EXPECT_NEAR(ModelPosition().z, 0.1f, 1e-5f);
  Frames(3, 0.05f);
  EXPECT_NEAR(ModelPosition().z, 0.4f, 1e-5f);
  EXPECT_EQ(aim_->CurrentState(), State::DefaultToAimed);
  Frames(1, 0.05f);  // arrives exactly; Aimed only on the frame that finds it within the threshold
  EXPECT_EQ(aim_->CurrentState(), State::DefaultToAimed);
  Frames(1, 0.05f);
  EXPECT_EQ(aim_->CurrentState(), State::Aimed);
  EXPECT_EQ(seen_, (std::vector<State>{State::DefaultToAimed, State::Aimed}));
}

TEST_F(AimMovementTest, SmoothingCoversAFractionOfTheRemainingWayAndNeverCountsItAsArrivedEarly) {
  gun_->presets.useSmooth = true;
  gun_->presets.AimSmooth = 5;
  gun_->presets.AimPosition = {0.0f, 0.0f, 1.0f};
  Button("Aim", true);
  // Each move covers AimSmooth × frame time = 5 × 0.1 = half of what is left: 0.5, then 0.75, then
  // 0.875. The target is approached but not hit exactly, so arrival has to be judged by the
  // threshold.
  Frames(2, 0.1f);  // one state frame, one move of half the way
  EXPECT_NEAR(ModelPosition().z, 0.5f, 1e-5f);
  Frames(1, 0.1f);
  EXPECT_NEAR(ModelPosition().z, 0.75f, 1e-5f);
  // The limit keeps the loop finite if Aimed is never reached; the check after it then fails.
  int frames = 0;
  while (aim_->CurrentState() != State::Aimed && frames < 100) Frames(1, 0.1f), ++frames;
  EXPECT_EQ(aim_->CurrentState(), State::Aimed);
  EXPECT_LT(1.0f - ModelPosition().z, AimMovement::Threshold);
}

TEST_F(AimMovementTest, LettingGoOrReloadingSendsTheModelBackToRest) {
  struct Case {
    const char* name;
    bool reload;  // start a reload instead of letting go of the aim
  };
  // The aimed position is about 0.112 from rest. One frame back at 1/60 unit leaves at least
  // 0.095, so the 0.05 check below tells a gradual return from a jump.
  for (const Case c : {Case{"let go", false}, Case{"reload while aiming", true}}) {
    SCOPED_TRACE(c.name);
    gun_->presets.useSmooth = false;
    gun_->presets.AimSmooth = 1;  // 1/60 unit a frame: the way back takes several frames
    gun_->presets.AimPosition = {-0.1f, 0.05f, 0.0f};
    Button("Aim", true);
    Seconds(0.5f);
    ASSERT_EQ(aim_->CurrentState(), State::Aimed);
    if (c.reload) {
      // A clip with a single round leaves the reload something to fill. The aim button stays down
      // here, so it is the reload that ends the aim.
      gun_->ammo.bulletsLeft = 1;
      Tap("Reload");
    } else {
      Button("Aim", false);
    }
    Frames(1);
    EXPECT_EQ(aim_->CurrentState(), State::AimedToDefault);
    EXPECT_GT(Engine::Distance(ModelPosition(), Engine::Vec3::Zero), 0.05f);
    Seconds(0.5f);
    EXPECT_EQ(aim_->CurrentState(), State::Default);
    EXPECT_LT(Engine::Distance(ModelPosition(), Engine::Vec3::Zero), AimMovement::Threshold);
    Button("Aim", false);
    Seconds(3.0f);  // the reload ends
  }
}

// Both weapons share one AimMovement, so a model abandoned while aimed would keep its offset
// unless the switch resets it.
TEST_F(AimMovementTest, SwitchingWeaponsPutsThePreviousModelBackAtRest) {
  gun_->presets.useSmooth = false;
  gun_->presets.AimSmooth = 10;
  Button("Aim", true);
  Seconds(0.5f);
  ASSERT_EQ(aim_->CurrentState(), State::Aimed);
  Button("Aim", false);
  zn_Gun& pistol = Draw(0);
  Frames(1);
  // Compared exactly and after a single frame: the old model is set to rest, not moved there step
  // by step.
  EXPECT_EQ(gun_->transform().LocalPosition(), Engine::Vec3::Zero);
  Seconds(0.5f);
  EXPECT_EQ(aim_->CurrentState(), State::Default);
  Button("Aim", true);
  Seconds(1.0f);
  EXPECT_EQ(aim_->CurrentState(), State::Aimed);
  // The second aim must move the new weapon's model, and to the position in its own presets.
  EXPECT_LT(Engine::Distance(pistol.transform().LocalPosition(), pistol.presets.AimPosition), AimMovement::Threshold);
}

}  // namespace
