// The look step: sensitivities from the options (the aim sensitivity while aiming), the mouse and
// the touch pad scaled, inverted axes, the aim assistance's correction, the vertical clamp and the
// recoil offset folded into the view.
#include <gtest/gtest.h>

#include <memory>

#include "controls/LookSources.h"
#include "controls/MouseLook.h"
#include "options/GameOptions.h"
#include "platform/core/Device.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace {

using Source::Scripts::Settings::GameOptions;

// Stands in for the on-screen pad. It claims its place on Awake and gives it up on destroy, so
// adding the component is enough for MouseLook to read it.
class FixedPad : public zn_TouchLookPad {
 public:
  Engine::Vector2 movement{0.0f};  // pixels this frame
  void Awake() override { Claim(); }
  void OnDestroy() override { Release(); }
  // Uses a fixed 1/60 instead of the frame time, so 100 pixels at sensitivity 5 give 8.33 whatever
  // the length of the frame.
  Engine::Vector2 GetInput(float sensitivity) const override { return movement * sensitivity * (1.0f / 60.0f); }
};

// Returns the same correction whatever input it is given, so a test can tell the assist's share
// from the mouse's.
class FixedAssist : public zn_LookAssist {
 public:
  Engine::Vector2 correction{0.0f};
  Engine::Vector2 CalculateAutoAim(Engine::Vector2) override { return correction; }
};

class MouseLookTest : public Testing::EngineFixture {
 protected:
  // The device and the input system are set up before MouseLook is created. The options are pinned
  // so that the expected angles do not depend on stored values, and the closing frame lets the new
  // components start before a test moves anything.
  explicit MouseLookTest(bool mobile = false) {
    Engine::Device::Configure({data_.Path(), mobile, "en_US"});
    auto backend = std::make_unique<Engine::ScriptedInput>();
    // Taken before the move below, which hands ownership to the input system; this pointer only
    // borrows the backend.
    input_ = backend.get();
    Engine::InputSystem::Start(std::move(backend));
    loop_->AddSystem(Engine::InputSystem::Instance());
    GameOptions::SetSensitivity(5.0f);
    GameOptions::SetAimSensitivity(1.0f);
    GameOptions::SetAutoAim(false);
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    look_ = &player.AddComponent<MouseLook>();
    look_->Head = Engine::GameObject::Create("Head", &player.transform());
    Frames(1);
  }
  // The loop belongs to the base fixture and outlives this destructor, so the input system has to
  // be taken out of it here.
  ~MouseLookTest() override { loop_->RemoveSystem(Engine::InputSystem::Instance()); }

  // One frame with the mouse moved by (dx, dy) pixels; the bindings scale mouse pixels by 0.1.
  void Mouse(float dx, float dy) {
    input_->MouseMove({dx, dy});
    Frames(1);
  }

  Testing::TempDir data_;
  Engine::ScriptedInput* input_ = nullptr;
  MouseLook* look_ = nullptr;
};

TEST_F(MouseLookTest, TheMouseTurnsByTheSensitivityAndInvertsOnRequest) {
  struct Case {
    const char* name;
    bool invertH, invertV;
    float dx, dy;
    float yaw, pitch;  // degrees turned this frame; pitch up is positive input
  };
  // In the plain case 10 pixels give 10 * 0.1 * 5 = 5 degrees of yaw, and 20 pixels give 20 * 0.1
  // * 5 * 0.7 = 7 degrees of pitch. The factor 0.7 applies to the vertical axis only.
  const Case cases[] = {
      {"plain", false, false, 10, 20, 10 * 0.1f * 5, 20 * 0.1f * 5 * 0.7f},
      {"inverted horizontally", true, false, 10, 0, -5, 0},
      {"inverted vertically", false, true, 0, 10, 0, -10 * 0.1f * 5 * 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MouseLook::Menu() = {c.invertH, c.invertV};
    Mouse(c.dx, c.dy);
    EXPECT_NEAR(look_->InputValue.y, c.yaw, 1e-4f);
    EXPECT_NEAR(look_->InputValue.x, c.pitch, 1e-4f);
  }
  // The menu flags are static and would otherwise stay inverted for later tests.
  MouseLook::Menu() = {};
}

TEST_F(MouseLookTest, AimingUsesTheAimSensitivityOnBothAxes) {
  Engine::GameObject& holder = Engine::GameObject::Create("Holder");
  auto& manager = holder.AddComponent<zn_GunManager>();
  auto& gun = Engine::GameObject::Create("Gun", &holder.transform()).AddComponent<zn_Gun>();
  manager.CurrentGun = gun;
  look_->WeaponHolder = manager;
  gun.isAiming = true;
  Mouse(10, 10);
  EXPECT_FLOAT_EQ(look_->XSensitivity, 1.0f);
  EXPECT_FLOAT_EQ(look_->YSensitivity, 1.0f);
  gun.isAiming = false;
  Mouse(10, 10);
  EXPECT_FLOAT_EQ(look_->XSensitivity, 5.0f);
  // Away from aiming the vertical axis gets 0.7 of the option, 5 * 0.7 = 3.5; while aiming both
  // axes take the aim value unreduced.
  EXPECT_FLOAT_EQ(look_->YSensitivity, 3.5f);
  // Without a current weapon the sensitivities stay as they were.
  GameOptions::SetSensitivity(9.0f);
  manager.CurrentGun.Reset();
  Mouse(0, 0);
  EXPECT_FLOAT_EQ(look_->XSensitivity, 5.0f);
}

TEST_F(MouseLookTest, TheAssistCorrectsOnlyWhenAutoAimIsOn) {
  auto& assist = look_->gameObject().AddComponent<FixedAssist>();
  // The components cross over: y is added to the yaw, 5 + 2 = 7, and x is taken from the pitch, 0
  // - 1 = -1.
  assist.correction = {1.0f, 2.0f};
  look_->PlayerAutoAim = assist;
  Mouse(10, 0);
  EXPECT_NEAR(look_->InputValue.y, 5.0f, 1e-4f);  // exactly the scaled mouse
  GameOptions::SetAutoAim(true);
  Mouse(10, 0);
  EXPECT_NEAR(look_->InputValue.y, 7.0f, 1e-4f);   // yaw + c.y
  EXPECT_NEAR(look_->InputValue.x, -1.0f, 1e-4f);  // pitch - c.x
}

TEST_F(MouseLookTest, ThePitchIsClampedAndTheRecoilFoldsIntoTheView) {
  // Each step asks for 100 * 0.1 * 5 * 0.7 = 35 degrees, so the loops run far past the limit.
  // Looking up makes Pitch negative although the input is positive.
  for (int i = 0; i < 20; ++i) Mouse(0, 100);  // far up
  EXPECT_FLOAT_EQ(look_->Pitch(), -look_->verticalLimit);
  for (int i = 0; i < 40; ++i) Mouse(0, -100);  // far down
  EXPECT_FLOAT_EQ(look_->Pitch(), look_->verticalLimit);
  for (int i = 0; i < 20; ++i) Mouse(0, 100);
  // One pixel is 0.35 degrees here, so this turns 5 degrees down from the upper limit and leaves
  // room for the offset of -3.
  Mouse(0, -5 / 0.35f);  // back towards level
  const float pitch = look_->Pitch();
  look_->SetVerticalOffset(-3.0f);
  Frames(1);
  const float viewed = Engine::EulerAngles(look_->Head->transform().LocalRotation()).x;
  // Euler angles may come back as 0 to 360, so 300 has to be read as -60 before comparing.
  EXPECT_NEAR(viewed > 180.0f ? viewed - 360.0f : viewed, pitch - 3.0f, 1e-3f);
  // Until this call the offset shows only in the head's rotation; afterwards it is part of Pitch
  // itself.
  look_->CombineVerticalOffset();
  EXPECT_NEAR(look_->Pitch(), pitch - 3.0f, 1e-4f);
}

class TouchLookTest : public MouseLookTest {
 protected:
  // The device kind is fixed in the base constructor, so phone tests need a fixture of their own.
  TouchLookTest() : MouseLookTest(true) {}
};

TEST_F(TouchLookTest, OnPhonesTheTouchPadTurnsBothAxesByTheHorizontalSensitivity) {
  auto& pad = Engine::GameObject::Create("Pad").AddComponent<FixedPad>();
  pad.movement = {100.0f, 30.0f};
  Frames(1);
  EXPECT_NEAR(look_->InputValue.y, 100.0f * 5.0f / 60.0f, 1e-4f);
  // 30 * 5 / 60 = 2.5. With the vertical sensitivity of 3.5 it would be 1.75.
  EXPECT_NEAR(look_->InputValue.x, 30.0f * 5.0f / 60.0f, 1e-4f);
  Mouse(50, 50);  // the mouse does nothing on a phone
  EXPECT_NEAR(look_->InputValue.y, 100.0f * 5.0f / 60.0f, 1e-4f);
}

}  // namespace
