/*
 * Checks that device events from a scripted backend come out as named actions and axes. The
 * fixture hands the backend to the input system and keeps a raw pointer to it. A test scripts
 * events through that pointer, advances a frame with Step or the frame loop, and reads the result
 * through the static Input calls, so the order is script, step, expect. The tests at the end leave
 * the fixture aside and work on the table parser, the action map and a system whose table is
 * missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using namespace Engine;

// The shipped bindings table, driven through the scripted backend.
class ShippedBindings : public Testing::EngineFixture {
 protected:
  ShippedBindings() {
    auto backend = std::make_unique<ScriptedInput>();
    // The raw pointer is taken before the move, because afterwards backend is null and the input
    // system owns the object. script_ is therefore non-owning and must not outlive that system.
    script_ = backend.get();
    system_ = &InputSystem::Start(std::move(backend));
  }
  // The default suits tests that do not care about time. The look axis test passes its own dt,
  // because stick input there is multiplied by it.
  void Step(float dt = 1.0f / 60.0f) { system_->Step(dt); }
  ScriptedInput* script_;
  InputSystem* system_;
};

// Takes each row through three frames: pressed, still held, released. The rows share one fixture,
// so a row has to end released; otherwise Fire held by the mouse would leave no new press for the
// trigger row to show.
TEST_F(ShippedBindings, KeyboardMouseAndControllerReachTheSameActions) {
  struct Case {
    const char* action;
    const char* device;
    std::function<void(ScriptedInput&)> press, release;
  };
  // The helpers return a press and release pair, so keys, buttons and analogue triggers can all go
  // through the same loop below.
  auto key = [](KeyCode k) {
    return std::pair<std::function<void(ScriptedInput&)>, std::function<void(ScriptedInput&)>>{
        [k](ScriptedInput& s) { s.KeyDown(k); }, [k](ScriptedInput& s) { s.KeyUp(k); }};
  };
  auto mouse = [](MouseButton b) {
    return std::pair<std::function<void(ScriptedInput&)>, std::function<void(ScriptedInput&)>>{
        [b](ScriptedInput& s) { s.MouseDown(b); }, [b](ScriptedInput& s) { s.MouseUp(b); }};
  };
  // Pad 1 is not announced with PadConnect; its first button or axis event is enough for it to
  // count.
  auto pad = [](GamepadButton b) {
    return std::pair<std::function<void(ScriptedInput&)>, std::function<void(ScriptedInput&)>>{
        [b](ScriptedInput& s) { s.PadButton(1, b, true); }, [b](ScriptedInput& s) { s.PadButton(1, b, false); }};
  };
  // A trigger acts as a button by its value: 0.8 must read as pressed and 0.1 as released, so the
  // table's threshold has to lie between them. Releasing to 0.1 rather than 0 also shows that a
  // finger resting on the trigger does not keep the action held.
  auto trigger = [](GamepadAxis a) {
    return std::pair<std::function<void(ScriptedInput&)>, std::function<void(ScriptedInput&)>>{
        [a](ScriptedInput& s) { s.PadAxis(1, a, 0.8f); }, [a](ScriptedInput& s) { s.PadAxis(1, a, 0.1f); }};
  };
  std::vector<Case> cases;
  auto add = [&cases](const char* action, const char* device, auto pair) {
    cases.push_back({action, device, pair.first, pair.second});
  };
  add("Fire", "left mouse button", mouse(MouseButton::Left));
  add("Fire", "right trigger", trigger(GamepadAxis::RightTrigger));
  add("Aim", "right mouse button", mouse(MouseButton::Right));
  add("Aim", "left trigger", trigger(GamepadAxis::LeftTrigger));
  add("Reload", "R", key(KeyCode::R));
  add("Reload", "pad West", pad(GamepadButton::West));
  add("Jump", "Space", key(KeyCode::Space));
  add("Jump", "pad South", pad(GamepadButton::South));
  add("Crouch", "Ctrl", key(KeyCode::LeftControl));
  add("Crouch", "pad East", pad(GamepadButton::East));
  add("Run", "Shift", key(KeyCode::LeftShift));
  add("Run", "left stick click", pad(GamepadButton::LeftStick));
  add("SwitchNext", "pad North", pad(GamepadButton::North));
  add("Weapon1", "1", key(KeyCode::Alpha1));
  add("Weapon2", "2", key(KeyCode::Alpha2));
  add("Launcher", "G", key(KeyCode::G));
  add("Knife", "V", key(KeyCode::V));
  add("Back", "Escape", key(KeyCode::Escape));
  add("Back", "pad Start", pad(GamepadButton::Start));
  for (const Case& c : cases) {
    c.press(*script_);
    Step();
    EXPECT_TRUE(Input::GetButtonDown(c.action)) << c.action << " by " << c.device;
    EXPECT_TRUE(Input::GetButton(c.action)) << c.action << " by " << c.device;
    // A second frame without events: the hold lasts, but the down edge must be gone.
    Step();
    EXPECT_TRUE(Input::GetButton(c.action)) << c.action << " by " << c.device;
    EXPECT_FALSE(Input::GetButtonDown(c.action)) << c.action << " by " << c.device;
    c.release(*script_);
    Step();
    EXPECT_FALSE(Input::GetButton(c.action)) << c.action << " by " << c.device;
    EXPECT_TRUE(Input::GetButtonUp(c.action)) << c.action << " by " << c.device;
  }
}

// A wheel notch has no release of its own, so the action goes down and up within one frame and is
// not held after it. The sign picks the action: -1 gives SwitchNext, 2 gives SwitchPrevious.
TEST_F(ShippedBindings, TheWheelSwitchesOneStepPerNotch) {
  script_->Wheel(-1.0f);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("SwitchNext"));
  EXPECT_TRUE(Input::GetButtonUp("SwitchNext"));
  EXPECT_FALSE(Input::GetButton("SwitchNext"));
  EXPECT_FALSE(Input::GetButtonDown("SwitchPrevious"));
  script_->Wheel(2.0f);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("SwitchPrevious"));
  Step();
  EXPECT_FALSE(Input::GetButtonDown("SwitchPrevious"));
}

// Keys and stick feed the same axis, limited to the range -1 to 1: D with the stick fully right
// gives 1, not 2. The dead zone works per axis. A stick at 0.6 must read 0.5, which fits a zone of
// 0.2, as (0.6 - 0.2) / (1 - 0.2) = 0.5, while 0.15 and -0.1 fall inside it and read 0.
TEST_F(ShippedBindings, MovementAxesFromKeysAndStick) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    float stickX, stickY;
    float moveX, moveY;
  };
  const Case cases[] = {
      {"W", {KeyCode::W}, 0, 0, 0, 1},
      {"A and S", {KeyCode::A, KeyCode::S}, 0, 0, -1, -1},
      {"W and S cancel", {KeyCode::W, KeyCode::S}, 0, 0, 0, 0},
      {"arrows too", {KeyCode::RightArrow}, 0, 0, 1, 0},
      {"stick inside the dead zone", {}, 0.15f, -0.1f, 0, 0},
      {"stick rescaled past the dead zone", {}, 0.6f, -1.0f, 0.5f, -1},
      {"key and stick clamp to one", {KeyCode::D}, 1.0f, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) script_->KeyDown(k);
    // Both stick axes are set in every row, zeros included, because an axis keeps its last value
    // and would leak into the next row.
    script_->PadAxis(1, GamepadAxis::LeftX, c.stickX);
    script_->PadAxis(1, GamepadAxis::LeftY, c.stickY);
    Step();
    EXPECT_NEAR(Input::GetAxis("MoveX"), c.moveX, 1e-5f) << c.what;
    EXPECT_NEAR(Input::GetAxis("MoveY"), c.moveY, 1e-5f) << c.what;
    // The release is seen at the next row's Step. S is therefore released and pressed again
    // between two steps in the second and third rows, and still has to read as held.
    for (KeyCode k : c.keys) script_->KeyUp(k);
  }
}

// Mouse motion is already a distance per frame, so dt must not scale it: 50 pixels give 5 whatever
// the frame time. A stick gives a rate, so its value is multiplied by dt.
TEST_F(ShippedBindings, LookAxesScaleMouseByFrameAndStickByTime) {
  script_->MouseMove({50, -20});
  Step(0.02f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);  // unbounded: one frame's pixels × 0.1
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), 5.0f);
  Step(0.02f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);

  script_->PadAxis(1, GamepadAxis::RightX, 1.0f);
  Step(0.5f);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 30.0f, 1e-4f);  // 60 per second × 0.5 s
  // The stick is not sent again: its last value of 1.0 holds, and 60 × 0.25 s gives 15.
  Step(0.25f);
  EXPECT_NEAR(Input::GetAxis("LookX"), 15.0f, 1e-4f);
}

// A virtual button set and cleared before the step must still report both edges, or a quick tap on
// the screen would be lost. One that is left set stays held over frames, as a key does.
TEST_F(ShippedBindings, VirtualButtonsFromTheTouchHudCountEvenShortTaps) {
  Input::SetVirtualButton("Fire", true);
  Input::SetVirtualButton("Fire", false);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  Input::SetVirtualButton("Aim", true);
  Step();
  Step();
  EXPECT_TRUE(Input::GetButton("Aim"));
  EXPECT_FALSE(Input::GetButtonDown("Aim"));
  // Losing focus lets go of code-held buttons as well.
  script_->Push(InputEvent::Of(InputEventType::FocusLost));
  Step();
  EXPECT_FALSE(Input::GetButton("Aim"));
  EXPECT_TRUE(Input::GetButtonUp("Aim"));
}

// Unplugging a pad must act as letting go of what it held, up edges included, since no release
// events will follow from it. Pad 4 holds a button and a trigger, so both kinds of input are
// covered.
TEST_F(ShippedBindings, HotPluggedControllerReleasesItsActions) {
  script_->PadConnect(4);
  script_->PadButton(4, GamepadButton::South, true);
  script_->PadAxis(4, GamepadAxis::RightTrigger, 1.0f);
  Step();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButton("Fire"));
  script_->PadDisconnect(4);
  Step();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Fire"));
  EXPECT_EQ(system_->State().GamepadCount(), 0);
}

TEST_F(ShippedBindings, BackIsEscapeOrTheControllersStart) {
  script_->KeyTap(KeyCode::Escape);
  Step();
  EXPECT_TRUE(Input::BackPressed());
  Step();
  EXPECT_FALSE(Input::BackPressed());
  script_->PadButton(2, GamepadButton::Start, true);
  Step();
  EXPECT_TRUE(Input::BackPressed());
}

// A component reading input in Update sees the frame's events: input is polled first.
class FireCounter : public Component {
 public:
  void Update() override {
    if (Input::GetButtonDown("Fire")) ++presses;
    if (Input::GetKey(KeyCode::W)) ++heldFrames;
  }
  int presses = 0, heldFrames = 0;
};

// If polling came after Update, the frame with the press would still count 0. At the end
// heldFrames is 1 + 3 = 4 while presses stays at 1, because the down edge lasts a single frame.
TEST_F(ShippedBindings, InputIsPolledBeforeUpdateInTheFrameLoop) {
  loop_->AddSystem(*system_);
  FireCounter& counter = GameObject::Create("player").AddComponent<FireCounter>();
  Frames(1);
  script_->MouseDown(MouseButton::Left);
  script_->KeyDown(KeyCode::W);
  Frames(1);
  EXPECT_EQ(counter.presses, 1);
  EXPECT_EQ(counter.heldFrames, 1);
  Frames(3);
  EXPECT_EQ(counter.presses, 1);
  EXPECT_EQ(counter.heldFrames, 4);
}

// Each row is well-formed JSON with the wrong structure, since parse itself throws on broken
// syntax before FromJson runs. The second column is a fragment the error text must contain.
TEST(Bindings, MalformedTablesAreRejectedNamingTheEntry) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  const Case cases[] = {
      {R"([])", "must be an object"},
      {R"({"actions": {"Fire": {"key": "R"}}})", "actions.Fire"},
      {R"({"actions": {"Fire": [{"key": "Banana"}]}})", "unknown key"},
      {R"({"actions": {"Fire": [{"mouse": "X"}]}})", "not usable for an action"},
      {R"({"axes": {"MoveX": [{"key": "D"}]}})", "not usable for an axis"},
      {R"({"axes": {"MoveX": [{"keys": ["D"]}]}})", "two keys"},
      {R"({"actions": {"Next": [{"wheel": "Sideways"}]}})", "wheel"},
      {R"({"actions": {"Fire": [{"gamepadButton": "Z"}]}})", "unknown gamepad button"},
      {R"({"actions": {"Fire": [{"laser": true}]}})", "unknown source"},
      {R"({"actions": {"Fire": [3]}})", "must be an object"},
  };
  for (const Case& c : cases) {
    // Fresh objects for each row keep an earlier error text from satisfying a later row.
    Bindings b;
    std::string error;
    EXPECT_FALSE(Bindings::FromJson(nlohmann::json::parse(c.json), b, error)) << c.json;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
  }
}

// With a threshold below zero the comparison turns round: -0.7 is under -0.5, so Down is held. A
// plain "at least" test would count a centred stick at 0 as pressed. "Up" and "Nothing" are not in
// the table and read as false and 0.
TEST(Bindings, ANegativeThresholdMeansBelowAndUnknownNamesReadZero) {
  Bindings b;
  std::string error;
  ASSERT_TRUE(Bindings::FromJson(nlohmann::json::parse(R"({"actions": {"Down": [
      {"gamepadAxis": "LeftY", "threshold": -0.5}]}})"), b, error)) << error;
  ActionMap map(std::make_shared<Bindings>(b));
  InputState state;
  state.Apply(InputEvent::PadAxis(0, GamepadAxis::LeftY, -0.7f));
  map.Update(state, 0.016f);
  EXPECT_TRUE(map.GetButton("Down"));
  EXPECT_FALSE(map.GetButton("Up"));
  EXPECT_FLOAT_EQ(map.GetAxis("Nothing"), 0.0f);
}

TEST(Bindings, AMissingTableLeavesTheGameWithoutBindingsAndALoggedError) {
  Testing::TempDir empty;
  Resources::SetContentRoot(empty.Path());
  Resources::Clear();
  // The capture must exist before the system does, since the failed load is logged while the
  // system is being constructed.
  LogCapture log;
  InputSystem system(std::make_unique<ScriptedInput>());
  EXPECT_FALSE(system.Actions().HasAction("Fire"));
  EXPECT_FALSE(log.Lines().empty());
  system.Step(0.016f);
  EXPECT_FALSE(system.Actions().GetButton("Fire"));
  // The content root is shared by the whole process, so it is put back for later tests. The checks
  // above are EXPECT because a failing ASSERT would return early and skip these two lines.
  Resources::SetContentRoot(KORVEX_CONTENT_DIR);
  Resources::Clear();
}

}  // namespace
