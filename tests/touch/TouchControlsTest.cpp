// The phone controls headless: scripted fingers through the real input system and canvas, fixed
// 1/60 s frames.
#include <gtest/gtest.h>

#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "support/EngineFixture.h"
#include "touch/MobileButtonPositionSetting.h"
#include "touch/TouchButton.h"
#include "touch/zn_TouchHelper.h"
#include "touch/zn_TouchPad.h"

namespace {

using Button = zn_TouchHelper::Button;

class TouchControlsTest : public Testing::EngineFixture {
 protected:
  TouchControlsTest() {
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    Engine::InputSystem::Start(std::move(backend));
    loop_->AddSystem(Engine::InputSystem::Instance());
    loop_->AddSystem(presentation_);
    Engine::GameObject& hud = Engine::GameObject::Create("TouchHud");
    helper_ = hud.AddComponent<zn_TouchHelper>();
    pad_ = hud.AddComponent<zn_TouchPad>();
    Frames(1);  // laid out
  }
  // The centre of a button on screen, input pixels (the canvas is the 1920×1080 reference here).
  Engine::Vector2 Centre(Button b) const {
    const glm::vec2 c = helper_->ButtonNode(b).WorldRect().Center();
    return {c.x, c.y};
  }

  Engine::ScriptedInput* input_ = nullptr;
  Engine::Presentation presentation_;
  Engine::Ref<zn_TouchHelper> helper_;
  Engine::Ref<zn_TouchPad> pad_;
};

TEST_F(TouchControlsTest, AFingerThatStartsOnAButtonNeverSteersTheView) {
  input_->TouchBegin(1, Centre(Button::Fire));
  Frames(1);
  EXPECT_EQ(helper_->GetUsableTouch(), -1);
  EXPECT_TRUE(helper_->FireDown());
  Frames(1);
  EXPECT_TRUE(Engine::Input::GetButton("Fire"));
  // Sliding off the button keeps it a button finger: no look.
  input_->TouchMove(1, Centre(Button::Fire) + Engine::Vector2(-400.0f, 200.0f));
  Frames(1);
  EXPECT_EQ(pad_->Horizontal, 0.0f);
  EXPECT_EQ(helper_->GetUsableTouch(), -1);

  // A second finger on free screen steers.
  input_->TouchBegin(2, {500.0f, 500.0f});
  Frames(1);
  const int look = helper_->GetUsableTouch();
  EXPECT_GE(look, 0);
  input_->TouchEnd(1, Centre(Button::Fire));
  Frames(2);
  EXPECT_FALSE(helper_->FireDown());
  EXPECT_FALSE(Engine::Input::GetButton("Fire"));
  EXPECT_EQ(helper_->GetUsableTouch(), look);
}

TEST_F(TouchControlsTest, OnlyAMovingFingerTurnsTheViewByPixelsTimesSensitivityTimesFrameTime) {
  input_->TouchBegin(1, {600.0f, 500.0f});
  Frames(1);
  input_->TouchMove(1, {700.0f, 480.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(pad_->Horizontal, 100.0f);
  EXPECT_FLOAT_EQ(pad_->Vertical, -20.0f);
  // Sensitivity 6 at 60 frames a second: 100 pixels in a frame turn 10°.
  const Engine::Vector2 look = pad_->GetInput(6.0f);
  EXPECT_NEAR(look.x, 10.0f, 1e-4f);
  EXPECT_NEAR(look.y, -2.0f, 1e-4f);
  Frames(1);  // resting
  EXPECT_EQ(pad_->Horizontal, 0.0f);
  EXPECT_EQ(pad_->GetInput(6.0f), Engine::Vector2(0.0f));
}

TEST_F(TouchControlsTest, WithoutAUsableFingerTheLastValuesStayUntilDeathOrRoundEndClearThem) {
  for (auto clear : {+[] { zn_EventHandler::onLocalPlayerDeath().Raise(); }, +[] { zn_EventHandler::OnRoundEnd().Raise(); }}) {
    input_->TouchBegin(1, {600.0f, 500.0f});
    Frames(1);
    input_->TouchMove(1, {650.0f, 500.0f});
    Frames(1);
    input_->TouchEnd(1, {650.0f, 500.0f});
    Frames(3);  // the finger is gone: nothing usable, the values stay
    EXPECT_FLOAT_EQ(pad_->Horizontal, 50.0f);
    clear();
    EXPECT_EQ(pad_->Horizontal, 0.0f);
  }
}

TEST_F(TouchControlsTest, ButtonsHoldTheirActionsAndRaiseTheirEvents) {
  int fired = 0, reloads = 0, grenadeDown = 0, grenadeUp = 0;
  Engine::SubscriptionBag events;
  events += zn_TouchHelper::OnFireClick().Subscribe([&] { ++fired; });
  events += zn_TouchHelper::OnReload().Subscribe([&] { ++reloads; });
  events += zn_TouchHelper::OnGrenadeFireDown().Subscribe([&] { ++grenadeDown; });
  events += zn_TouchHelper::OnGrenadeFireUp().Subscribe([&] { ++grenadeUp; });
  struct Case {
    Button button;
    const char* action;
  };
  for (const Case c : {Case{Button::Fire, "Fire"}, Case{Button::Aim, "Aim"}, Case{Button::Reload, "Reload"},
                       Case{Button::Grenade, "QuickGrenade"}, Case{Button::Jump, "Jump"}, Case{Button::Crouch, "Crouch"}}) {
    SCOPED_TRACE(c.action);
    input_->TouchBegin(3, Centre(c.button));
    Frames(2);
    EXPECT_TRUE(Engine::Input::GetButton(c.action));
    EXPECT_EQ(helper_->isAim(), c.button == Button::Aim);
    input_->TouchEnd(3, Centre(c.button));
    Frames(2);
    EXPECT_FALSE(Engine::Input::GetButton(c.action));
  }
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(grenadeDown, 1);
  EXPECT_EQ(grenadeUp, 1);
}

TEST_F(TouchControlsTest, InLayoutModeAButtonIsDraggedToANewPlaceThatItKeeps) {
  TouchButton& fire = helper_->ButtonNode(Button::Fire);
  const glm::vec2 before = fire.rect.anchoredPosition;
  helper_->SetLayoutMode(true);
  Frames(1);
  const Engine::Vector2 start = Centre(Button::Fire);
  input_->TouchBegin(4, start);
  Frames(1);
  for (int i = 1; i <= 4; ++i) {
    input_->TouchMove(4, start + Engine::Vector2(-20.0f * static_cast<float>(i), 10.0f * static_cast<float>(i)));
    Frames(1);
  }
  input_->TouchEnd(4, start + Engine::Vector2(-80.0f, 40.0f));
  Frames(1);
  EXPECT_FALSE(Engine::Input::GetButton("Fire"));  // moving a button does not press it
  const glm::vec2 moved = fire.rect.anchoredPosition;
  EXPECT_NEAR(moved.x - before.x, -80.0f, 1e-3f);
  EXPECT_NEAR(moved.y - before.y, 40.0f, 1e-3f);
  auto* editor = fire.FindAs<MobileButtonPositionSetting>("PositionEditor");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ElementPosition(), moved);
  helper_->SetLayoutMode(false);
  Frames(1);
  EXPECT_EQ(fire.FindAs<MobileButtonPositionSetting>("PositionEditor"), nullptr);
  EXPECT_EQ(fire.rect.anchoredPosition, moved);
  // Usable again as a button.
  input_->TouchBegin(5, Centre(Button::Fire));
  Frames(2);
  EXPECT_TRUE(Engine::Input::GetButton("Fire"));
}

TEST_F(TouchControlsTest, WithMouseAsTouchTheLeftButtonIsAFingerThatSteersAndPresses) {
  Engine::InputSystem::Instance().State().SetMouseAsTouch(true);
  input_->MouseMoveTo({800.0f, 400.0f});
  input_->MouseDown(Engine::MouseButton::Left);
  Frames(1);
  EXPECT_EQ(Engine::Input::TouchCount(), 1);
  EXPECT_FALSE(Engine::Input::GetMouseButton(0));
  input_->MouseMoveTo({830.0f, 400.0f});
  Frames(1);
  EXPECT_FLOAT_EQ(pad_->Horizontal, 30.0f);
  input_->MouseUp(Engine::MouseButton::Left);
  Frames(2);
  EXPECT_EQ(Engine::Input::TouchCount(), 0);
  // A click on the fire button presses it.
  input_->MouseMoveTo(Centre(Button::Fire));
  input_->MouseDown(Engine::MouseButton::Left);
  Frames(2);
  EXPECT_TRUE(helper_->FireDown());
  EXPECT_TRUE(Engine::Input::GetButton("Fire"));
}

}  // namespace
