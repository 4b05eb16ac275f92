// The camera kick of a shot: its phases, the return between shots, the compensation after the
// last one and the look input taken off it. Each shot's kick preset is written to a scratch content
// folder; the effect is stepped with chosen frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "controls/MouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"
#include "weaponfeel/RecoilEffect.h"
#include "weapons/zn_Gun.h"

namespace {

namespace fs = std::filesystem;
using Direction = RecoilEffect::Direction;

struct Kick {
  float time = 0.1f;
  float pitch = 30;  // minutes of angle, min = max
  float yaw = 0;
  float maxSqr = 100;
  float scope = 0.5f;
  float between = 5;
  float after = 5;
};

class RecoilEffectTest : public Testing::EngineFixture {
 protected:
  RecoilEffectTest() : folder_(fs::temp_directory_path() / ("korvex-kick-" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    Engine::Resources::SetContentRoot(folder_);
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    look_ = player.AddComponent<MouseLook>();
    gun_ = Engine::GameObject::Create("Gun").AddComponent<zn_Gun>();
    controller_ = player.AddComponent<CameraEffectsController>();
    controller_->_effects = {effect_};
    controller_->Init(*look_);
  }
  ~RecoilEffectTest() override { fs::remove_all(folder_); }

  // A weapon firing every `fireRate` seconds with `kick`.
  void Weapon(float fireRate, const Kick& kick) {
    const std::string name = "Kick" + std::to_string(kicks_++);
    std::ofstream(folder_ / (name + ".json"))
        << "{\"ViewKickTime\":" << kick.time << ",\"ViewKickMinPitch\":" << kick.pitch << ",\"ViewKickMaxPitch\":"
        << kick.pitch << ",\"ViewKickMinYaw\":" << kick.yaw << ",\"ViewKickMaxYaw\":" << kick.yaw
        << ",\"ViewKickMaxSqrMagnitude\":" << kick.maxSqr << ",\"ScopeFactor\":" << kick.scope
        << ",\"CenterSpeedBetweenFireRate\":" << kick.between << ",\"CenterSpeedAfterFireRate\":" << kick.after << "}";
    gun_->Info.FireRate = fireRate;
    gun_->Info.RecoilEffectData = name;
  }
  // Steps the effect by `seconds` in frames of `dt`.
  void Run(float seconds, float dt = 0.01f) {
    // Frames of dt summed in floats fall a hair short of a phase's end: the last frame takes what
    // is left and a little more, as a real frame would.
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps && effect_->IsActive; ++i) {
      TransformValues values;
      effect_->UpdateEffect(values, i + 1 < steps ? dt : seconds - dt * static_cast<float>(steps - 1) + 1e-5f);
    }
  }

  fs::path folder_;
  int kicks_ = 0;
  std::shared_ptr<RecoilEffect> effect_ = std::make_shared<RecoilEffect>(RecoilEffect::Settings{});
  Engine::Ref<MouseLook> look_;
  Engine::Ref<zn_Gun> gun_;
  Engine::Ref<CameraEffectsController> controller_;
};

TEST_F(RecoilEffectTest, EachShotClimbsHalfADegreeUntilTheLimitThenOnlyTurns) {
  Weapon(0.1f, Kick{.time = 0.1f, .pitch = 30, .yaw = 6, .maxSqr = 1.0f});
  // 0.5° up and 0.1° right per shot: the squared size passes 1 after the second shot.
  const float expectedPitch[] = {-0.5f, -1.0f, -1.0f, -1.0f};
  for (int shot = 0; shot < 4; ++shot) {
    ASSERT_TRUE(controller_->StartEffect<RecoilEffect>(*gun_));
    Run(0.1f);  // the whole kick, which lasts as long as the interval
    EXPECT_NEAR(effect_->Accumulated().x, expectedPitch[shot], 1e-4f) << "shot " << shot;
    EXPECT_NEAR(effect_->Accumulated().y, 0.1f * static_cast<float>(shot + 1), 1e-4f);
  }
}

TEST_F(RecoilEffectTest, AimingScalesTheKickByTheScopeFactor) {
  Weapon(0.1f, Kick{.scope = 0.5f});
  gun_->isAiming = true;
  controller_->StartEffect<RecoilEffect>(*gun_);
  Run(0.1f);
  EXPECT_NEAR(effect_->Accumulated().x, -0.25f, 1e-4f);
}

TEST_F(RecoilEffectTest, PhasesFollowTheShotIntervalAndTheReturnSpeed) {
  struct Case {
    const char* name;
    float fireRate, kickTime;
    Direction afterKick;
    float phaseDuration;  // of the phase after the kick
    float phasePitch;     // what it applies in full
  };
  const Case cases[] = {
      // The kick outlasts the interval: no return, straight to the compensation of all 0.5°
      // (0.5 ÷ 5 × 5 = 0.5 s).
      {"interval shorter than the kick", 0.1f, 0.15f, Direction::Compensation, 0.5f, 0.5f},
      // 0.9 s left may cover 0.9 × 5 ÷ 5 = 0.9°: the whole 0.5° comes back in 0.5 ÷ 5 × 5 = 0.5 s.
      {"return covers the kick", 1.0f, 0.1f, Direction::Return, 0.5f, 0.5f},
      // 0.1 s left covers only 0.1°: the return is cut to that and takes all of the 0.1 s.
      {"return cut short", 0.2f, 0.1f, Direction::Return, 0.1f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weapon(c.fireRate, Kick{.time = c.kickTime});
    controller_->StartEffect<RecoilEffect>(*gun_);
    EXPECT_EQ(effect_->CurrentDirection(), Direction::Recoil);
    Run(c.kickTime);
    EXPECT_EQ(effect_->CurrentDirection(), c.afterKick);
    EXPECT_NEAR(effect_->PhaseDuration(), c.phaseDuration, 1e-4f);
    EXPECT_NEAR(effect_->PhaseRotation().x, c.phasePitch, 1e-4f);
    Run(5.0f);  // to the end: everything given back
    EXPECT_FALSE(effect_->IsActive);
    EXPECT_NEAR(glm::length(effect_->Accumulated()), 0.0f, 1e-4f);
  }
}

TEST_F(RecoilEffectTest, AKickShorterThanThePhysicsStepLastsOneStep) {
  Weapon(1.0f, Kick{.time = 0.005f});
  controller_->StartEffect<RecoilEffect>(*gun_);
  EXPECT_FLOAT_EQ(effect_->PhaseDuration(), Engine::Time::FixedDeltaTime());
}

TEST_F(RecoilEffectTest, LookInputAlongTheKickIsTakenOffItNeverPastZero) {
  struct Case {
    const char* name;
    Engine::Vector3 input;  // the look input of each frame after the kick
    float left;             // |accumulated| after one frame
  };
  // The kick is 0.5° up: (−0.5, 0, 0).
  const Case cases[] = {
      {"opposite in sign: unchanged", {0.2f, 0.0f, 0.0f}, 0.5f},
      {"along it: reduced", {-0.2f, 0.0f, 0.0f}, 0.3f},
      {"longer than it: to zero", {-2.0f, 0.0f, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weapon(10.0f, Kick{.time = 0.1f, .between = 0.001f});  // a return too slow to matter here
    controller_->StartEffect<RecoilEffect>(*gun_);
    look_->InputValue = Engine::Vector3(0.0f);
    Run(0.1f);
    ASSERT_NEAR(glm::length(effect_->Accumulated()), 0.5f, 1e-4f);
    look_->InputValue = c.input;
    TransformValues values;
    effect_->UpdateEffect(values, 0.0f);
    EXPECT_NEAR(glm::length(effect_->Accumulated()), c.left, 1e-4f);
    look_->InputValue = Engine::Vector3(0.0f);
    Run(100.0f, 0.1f);
  }
}

TEST_F(RecoilEffectTest, AWeaponWithoutAReadableKickRaisesNoCameraRecoil) {
  gun_->Info.RecoilEffectData = "NoSuchKick";
  EXPECT_TRUE(controller_->StartEffect<RecoilEffect>(*gun_));
  EXPECT_FALSE(effect_->IsActive);
}

TEST_F(RecoilEffectTest, TheControllerTurnsTheViewByWhatTheEffectsAddEachFrame) {
  Weapon(1.0f, Kick{.time = 0.1f});
  Frames(1);  // the look starts
  const float before = look_->Pitch();
  controller_->StartEffect<RecoilEffect>(*gun_);
  Seconds(0.1f);
  EXPECT_NEAR(look_->Pitch() - before, -0.5f, 0.05f);  // up by about the kick (what a frame gave back aside)
  Seconds(3.0f);
  EXPECT_NEAR(look_->Pitch(), before, 1e-3f);
}

}  // namespace
