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
#include "platform/core/Prefs.h"
#include "touch/TouchButton.h"
#include "touch/TouchMoveStick.h"
#include "touch/zn_TouchHelper.h"
#include "touch/zn_TouchPad.h"

namespace {

using Button = zn_TouchHelper::Button;

// Builds a HUD with the button helper and the look pad on one object, and feeds it fingers through
// the scripted backend. Input set by a test takes effect when frames are stepped. The tests'
// finger numbers are the backend's own; the input system gives its own ids, so they are compared
// with each other or with -1, not with the scripted numbers.
class TouchControlsTest : public Testing::EngineFixture {
 protected:
  TouchControlsTest() {
    auto backend = std::make_unique<Engine::ScriptedInput>();
    // The backend is moved into the input system on the next line; this plain pointer doesn't own
    // it and is valid while the system keeps it.
    input_ = backend.get();
    Engine::InputSystem::Start(std::move(backend));
    loop_->AddSystem(Engine::InputSystem::Instance());
    loop_->AddSystem(presentation_);
    Engine::GameObject& hud = Engine::GameObject::Create("TouchHud");
    helper_ = hud.AddComponent<zn_TouchHelper>();
    pad_ = hud.AddComponent<zn_TouchPad>();
    // Button rectangles have no usable place before the first layout, and Centre() reads them.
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
  // -1 means that no finger is free to steer the view.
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
  input_->TouchBegin(2, {1000.0f, 850.0f});
  Frames(1);
  // The id is kept so that the last check can show that lifting the button finger doesn't change
  // which finger steers.
  const int look = helper_->GetUsableTouch();
  EXPECT_GE(look, 0);
  input_->TouchEnd(1, Centre(Button::Fire));
  Frames(2);
  EXPECT_FALSE(helper_->FireDown());
  EXPECT_FALSE(Engine::Input::GetButton("Fire"));
  EXPECT_EQ(helper_->GetUsableTouch(), look);
}

TEST_F(TouchControlsTest, OnlyAMovingFingerTurnsTheViewByPixelsTimesSensitivityTimesFrameTime) {
  input_->TouchBegin(1, {1000.0f, 800.0f});
  Frames(1);
  input_->TouchMove(1, {1100.0f, 780.0f});
  Frames(1);
  // The pad holds the raw movement of the last frame in pixels: 1100 - 1000 = 100 across and 780 -
  // 800 = -20 up.
  EXPECT_FLOAT_EQ(pad_->Horizontal, 100.0f);
  EXPECT_FLOAT_EQ(pad_->Vertical, -20.0f);
  // Sensitivity 6 at 60 frames a second: 100 pixels in a frame turn 10°.
  const Engine::Vector2 look = pad_->GetInput(6.0f);
  // 100 px × 6 × 1/60 s = 10, and -20 px × 6 × 1/60 s = -2.
  EXPECT_NEAR(look.x, 10.0f, 1e-4f);
  EXPECT_NEAR(look.y, -2.0f, 1e-4f);
  Frames(1);  // resting
  EXPECT_EQ(pad_->Horizontal, 0.0f);
  EXPECT_EQ(pad_->GetInput(6.0f), Engine::Vector2(0.0f));
}

TEST_F(TouchControlsTest, WithoutAUsableFingerTheLastValuesStayUntilDeathOrRoundEndClearThem) {
  // The unary plus turns each lambda into a plain function pointer; without it the two would have
  // different types and couldn't share one list.
  for (auto clear : {+[] { zn_EventHandler::onLocalPlayerDeath().Raise(); }, +[] { zn_EventHandler::OnRoundEnd().Raise(); }}) {
    input_->TouchBegin(1, {1000.0f, 800.0f});
    Frames(1);
    input_->TouchMove(1, {1050.0f, 800.0f});
    Frames(1);
    input_->TouchEnd(1, {1050.0f, 800.0f});
    // Compare the resting finger of the previous test: a finger that stays down without moving
    // sets the values to zero, while a lifted one leaves the last 50 in place until an event
    // clears it.
    Frames(3);  // the finger is gone: nothing usable, the values stay
    EXPECT_FLOAT_EQ(pad_->Horizontal, 50.0f);
    clear();
    EXPECT_EQ(pad_->Horizontal, 0.0f);
  }
}

TEST_F(TouchControlsTest, ButtonsHoldTheirActionsAndRaiseTheirEvents) {
  int fired = 0, reloads = 0, grenadeDown = 0, grenadeUp = 0;
  // Declared after the counters, so it is destroyed before them; the handlers hold references to
  // those locals.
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
    // FireDown() answers after one frame, but the input action is read after a second one, hence
    // two frames for the press and two for the release.
    Frames(2);
    EXPECT_TRUE(Engine::Input::GetButton(c.action));
    EXPECT_EQ(helper_->isAim(), c.button == Button::Aim);
    input_->TouchEnd(3, Centre(c.button));
    Frames(2);
    EXPECT_FALSE(Engine::Input::GetButton(c.action));
  }
  // The loop presses each button once, so a count of 1 also shows that holding doesn't repeat the
  // event and that the other buttons don't raise it. The grenade has one event for the press and
  // one for the release.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(grenadeDown, 1);
  EXPECT_EQ(grenadeUp, 1);
}

// A dead player has nothing to press: the controls go with the body, letting go of a held button,
// and come back with the next one.
TEST_F(TouchControlsTest, TheControlsHideWhileThePlayerIsDownAndReturnAtRespawn) {
  input_->TouchBegin(3, Centre(Button::Fire));
  Frames(2);
  ASSERT_TRUE(Engine::Input::GetButton("Fire"));
  // The finger is still down here, so the button has to be let go by the death itself and not by a
  // lifted finger.
  zn_EventHandler::PlayerLocalDeathEvent();
  Frames(1);
  EXPECT_FALSE(helper_->Root().ActiveSelf());
  EXPECT_FALSE(Engine::Input::GetButton("Fire")) << "no shot is held behind a hidden button";
  EXPECT_FALSE(helper_->FireDown());
  // Lifted while the controls are hidden, so no old finger is left on the fire button when they
  // return.
  input_->TouchEnd(3, Centre(Button::Fire));
  Frames(1);
  zn_EventHandler::PlayerLocalSpawnEvent();
  Frames(1);
  EXPECT_TRUE(helper_->Root().ActiveSelf());
  input_->TouchBegin(4, Centre(Button::Jump));
  Frames(2);
  EXPECT_TRUE(Engine::Input::GetButton("Jump")) << "the buttons work again";
  input_->TouchEnd(4, Centre(Button::Jump));
  Frames(2);
  EXPECT_FALSE(Engine::Input::GetButton("Jump"));
}

TEST_F(TouchControlsTest, InLayoutModeAButtonIsDraggedToANewPlaceThatItKeeps) {
  TouchButton& fire = helper_->ButtonNode(Button::Fire);
  const glm::vec2 before = fire.rect.anchoredPosition;
  helper_->SetLayoutMode(true);
  Frames(1);
  const Engine::Vector2 start = Centre(Button::Fire);
  input_->TouchBegin(4, start);
  Frames(1);
  // Four steps of (-20, 10) add up to (-80, 40). The canvas has its reference size here, so pixels
  // and anchored units are the same and the button must move by exactly that much.
  for (int i = 1; i <= 4; ++i) {
    input_->TouchMove(4, start + Engine::Vector2(-20.0f * static_cast<float>(i), 10.0f * static_cast<float>(i)));
    Frames(1);
  }
  // Lifted where the last move ended, so the release adds no distance of its own.
  input_->TouchEnd(4, start + Engine::Vector2(-80.0f, 40.0f));
  Frames(1);
  EXPECT_FALSE(Engine::Input::GetButton("Fire"));  // moving a button does not press it
  const glm::vec2 moved = fire.rect.anchoredPosition;
  EXPECT_NEAR(moved.x - before.x, -80.0f, 1e-3f);
  EXPECT_NEAR(moved.y - before.y, 40.0f, 1e-3f);
  auto* editor = fire.FindAs<MobileButtonPositionSetting>("PositionEditor");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ElementPosition(), moved);
  // Leaving layout mode removes the editor, so the editor pointer must not be used from here on;
  // the next check searches for it afresh.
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
  // From here the left button is reported as a touch and no longer as a mouse button, so one click
  // can't act twice, as a finger and as a mouse press.
  Engine::InputSystem::Instance().State().SetMouseAsTouch(true);
  input_->MouseMoveTo({800.0f, 400.0f});
  input_->MouseDown(Engine::MouseButton::Left);
  Frames(1);
  EXPECT_EQ(Engine::Input::TouchCount(), 1);
  EXPECT_FALSE(Engine::Input::GetMouseButton(0));
  input_->MouseMoveTo({830.0f, 400.0f});
  Frames(1);
  // 830 - 800 = 30 px in one frame, the same measure as for a real finger.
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

TEST(StickAxesTest, NothingInsideTheDeadZoneThenRisingToFullAtTheRadius) {
  struct Case {
    glm::vec2 offset;
    glm::vec2 axes;
  };
  // Radius 100, dead zone 0.2: 20 units read as standing still, 60 as half speed.
  const Case cases[] = {
      {{0.0f, 0.0f}, {0.0f, 0.0f}},    {{0.0f, 19.0f}, {0.0f, 0.0f}},   {{20.0f, 0.0f}, {0.0f, 0.0f}},
      {{0.0f, 60.0f}, {0.0f, 0.5f}},   {{-60.0f, 0.0f}, {-0.5f, 0.0f}}, {{0.0f, -100.0f}, {0.0f, -1.0f}},
      {{0.0f, 250.0f}, {0.0f, 1.0f}},  // past the rim: still full, never more
      {{60.0f, 80.0f}, {0.6f, 0.8f}},  // a diagonal keeps its direction at full length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    // The length of the offset is rescaled from the dead zone to the radius: 60 units give (60 -
    // 20) / (100 - 20) = 0.5, and 20 give exactly 0. Working on the length and not on each axis
    // keeps the direction: (60, 80) is 100 long, so it reads (0.6, 0.8), whereas 60 on its own
    // axis would give 0.5.
    const glm::vec2 axes = StickAxes(c.offset, 100.0f, 0.2f);
    EXPECT_NEAR(axes.x, c.axes.x, 1e-5f);
    EXPECT_NEAR(axes.y, c.axes.y, 1e-5f);
  }
}

TEST_F(TouchControlsTest, TheStickComesUnderTheFingerAndHoldsTheMovementAxesNotTheView) {
  TouchMoveStick& stick = helper_->Stick();
  const glm::vec2 area = stick.WorldRect().Center();
  // The stick's base comes to where the finger lands, so this point is the zero from which the
  // later offsets are measured.
  const Engine::Vector2 down{area.x, area.y};
  input_->TouchBegin(6, down);
  Frames(1);
  EXPECT_GE(stick.Finger(), 0);  // the finger is held (ids are given by the input system)
  EXPECT_EQ(helper_->GetUsableTouch(), -1);  // the stick's finger never steers the view
  input_->TouchMove(6, down + Engine::Vector2(0.0f, stick.radius * 0.5f));
  Frames(2);
  // The same rescaling as in StickAxes, at half the radius; it uses the stick's own dead zone, so
  // a change of that setting doesn't break the test. With a dead zone of 0.2 it would be 0.375.
  const float half = (0.5f - stick.deadZone) / (1.0f - stick.deadZone);
  EXPECT_NEAR(Engine::Input::GetAxis("MoveY"), half, 1e-4f);
  EXPECT_NEAR(Engine::Input::GetAxis("MoveX"), 0.0f, 1e-4f);
  EXPECT_FALSE(Engine::Input::GetButton("Run"));
  EXPECT_EQ(pad_->Horizontal, 0.0f);

  // Well past the base's top: full forward, and running.
  input_->TouchMove(6, down + Engine::Vector2(0.0f, stick.radius * (stick.runBeyond + 0.2f)));
  Frames(2);
  EXPECT_FLOAT_EQ(Engine::Input::GetAxis("MoveY"), 1.0f);
  EXPECT_TRUE(Engine::Input::GetButton("Run"));

  input_->TouchEnd(6, down);
  Frames(2);
  EXPECT_EQ(Engine::Input::GetAxis("MoveY"), 0.0f);
  EXPECT_FALSE(Engine::Input::GetButton("Run"));
  EXPECT_EQ(stick.Axes(), glm::vec2(0.0f));
}

TEST_F(TouchControlsTest, AnEditedLayoutIsSavedAndEveryLaterHudPutsTheControlsThereUntilReset) {
  const glm::vec2 builtAt = helper_->ButtonNode(Button::Fire).rect.anchoredPosition;
  const glm::vec2 stickBuiltAt = helper_->Stick().rect.anchoredPosition;
  // Positions are written directly in place of drags, but between the same two calls that enclose
  // a player's editing.
  helper_->SetLayoutMode(true);
  helper_->ButtonNode(Button::Fire).rect.anchoredPosition += glm::vec2(-300.0f, 50.0f);
  helper_->Stick().rect.anchoredPosition += glm::vec2(40.0f, 0.0f);
  helper_->SetLayoutMode(false);

  // Replaces the HUD by a new one, as a later match would. The frame after Destroy lets the old
  // one go before the new one reads the saved layout. References to the old controls are dead
  // afterwards, so the checks go through helper_ again; pad_ went with the old object and isn't
  // rebuilt.
  auto hudWithSavedLayout = [this] {
    Engine::Destroy(helper_->gameObject());
    Frames(1);
    helper_ = Engine::GameObject::Create("TouchHud").AddComponent<zn_TouchHelper>();
    Frames(1);
  };
  hudWithSavedLayout();
  EXPECT_EQ(helper_->ButtonNode(Button::Fire).rect.anchoredPosition, builtAt + glm::vec2(-300.0f, 50.0f));
  EXPECT_EQ(helper_->Stick().rect.anchoredPosition, stickBuiltAt + glm::vec2(40.0f, 0.0f));
  EXPECT_EQ(helper_->ButtonNode(Button::Aim).rect.anchoredPosition.x, -500.0f);  // untouched

  // Puts the live HUD back at once; the rebuild after it shows that the saved layout is gone too,
  // as otherwise the edited places would return.
  helper_->ResetLayout();
  EXPECT_EQ(helper_->ButtonNode(Button::Fire).rect.anchoredPosition, builtAt);
  hudWithSavedLayout();
  EXPECT_EQ(helper_->ButtonNode(Button::Fire).rect.anchoredPosition, builtAt);
  EXPECT_EQ(helper_->Stick().rect.anchoredPosition, stickBuiltAt);
}

}  // namespace
