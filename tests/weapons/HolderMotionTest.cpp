// The weapon bob on the holder: the drawn gun steadies it while aiming and gives it back at the hip
// or when it is put away; a holder without one is named in the log and the gun still fires.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "weapons/GunFixture.h"

namespace {

constexpr int kRifle = 8;
constexpr int kPistol = 0;

class WeaponBobTest : public Testing::GunFixture {};

TEST_F(WeaponBobTest, AimingSteadiesTheBobAndTheHipOrAnotherWeaponGivesItBack) {
  zn_Gun& rifle = Draw(kRifle);
  zn_WeaponBob& bob = *bob_;
  struct Step {
    const char* what;
    bool aim;
    bool hipAfter;  // the bob reads as at the hip afterwards
  };
  for (const Step step : {Step{"aim", true, false}, Step{"let go", false, true}, Step{"aim again", true, false}}) {
    SCOPED_TRACE(step.what);
    Button("Aim", step.aim);
    Frames(2);
    EXPECT_EQ(bob.isAiming, !step.hipAfter);
    EXPECT_FLOAT_EQ(bob.intensity, step.hipAfter ? 1.0f : zn_WeaponBob::kAimedIntensity);
    EXPECT_FLOAT_EQ(bob.swaySmoothnessScale, step.hipAfter ? 1.0f : zn_WeaponBob::kAimedSwaySmoothness);
    EXPECT_FLOAT_EQ(bob.swayAmountScale, step.hipAfter ? 1.0f : rifle.presets.AimSwayAmount);
  }
  // Still holding aim, the rifle is put away for the pistol: the bob is back at the hip at once.
  Manager().ChangeCurrentWeaponTo(Manager().CreateWeapon(kPistol));
  Frames(1);
  EXPECT_FALSE(bob.isAiming);
  EXPECT_FLOAT_EQ(bob.intensity, 1.0f);
  Button("Aim", false);
}

TEST_F(WeaponBobTest, AHolderWithoutABobIsNamedOnceAndTheGunStillFires) {
  Engine::Destroy(*bob_);
  Frames(1);
  Engine::LogCapture log;
  zn_Gun& rifle = Draw(kRifle);
  EXPECT_EQ(log.Count("BOB NULL!!! " + game_->LocalName()), 1u);
  const int before = rifle.bulletsLeft();
  Button("Aim", true);
  Button("Fire", true);
  Seconds(0.5f);
  Button("Fire", false);
  Button("Aim", false);
  EXPECT_LT(rifle.bulletsLeft(), before);
}

}  // namespace
