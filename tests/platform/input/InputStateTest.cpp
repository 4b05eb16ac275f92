/*
 * Feeds hand-made events straight into InputState and checks what a frame then reads, with no
 * backend or bindings in between. A frame is BeginFrame, then Apply for each event in order of
 * arrival, then the reads. Some values last for one frame, such as down and up edges, mouse delta
 * and scroll; others persist until an event changes them, such as held buttons, mouse position and
 * stick values. The last test covers the name tables that turn text into keys, buttons and axes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"

namespace {

using namespace Engine;

// One frame of a script: the events that arrive, then what the game must read.
struct KeyFrame {
  std::vector<InputEvent> events;
  // down and up are edges and may both be true in one frame, whatever held says.
  bool held, down, up;
};

// Plays each script on a fresh state. down means that the key went from released to pressed at
// some point in the frame, up means the reverse, and held is the state after the last event. A tap
// within one frame thus gives held false with both edges true, while release and press again gives
// all three true. A second press without a release changes nothing and raises no edge.
TEST(InputState, KeyEdgesLastExactlyOneFrame) {
  const InputEvent press = InputEvent::Key(KeyCode::W, true), release = InputEvent::Key(KeyCode::W, false);
  struct Case {
    const char* what;
    std::vector<KeyFrame> frames;
  };
  const std::vector<Case> cases = {
      {"press, hold, release",
       {{{press}, true, true, false}, {{}, true, false, false}, {{release}, false, false, true}, {{}, false, false, false}}},
      {"tap within one frame", {{{press, release}, false, true, true}, {{}, false, false, false}}},
      {"repeated press is not a new press", {{{press}, true, true, false}, {{press}, true, false, false}}},
      {"release without press is nothing", {{{release}, false, false, false}}},
      {"release and press again in one frame", {{{press}, true, true, false}, {{release, press}, true, true, true}}},
      {"focus lost lets go", {{{press}, true, true, false}, {{InputEvent::Of(InputEventType::FocusLost)}, false, false, true}}},
  };
  for (const Case& c : cases) {
    InputState state;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      // BeginFrame comes before the events: called after them, it would wipe the edges they have
      // just set.
      state.BeginFrame();
      for (const InputEvent& e : c.frames[f].events) state.Apply(e);
      EXPECT_EQ(state.GetKey(KeyCode::W), c.frames[f].held) << c.what << " frame " << f;
      EXPECT_EQ(state.GetKeyDown(KeyCode::W), c.frames[f].down) << c.what << " frame " << f;
      EXPECT_EQ(state.GetKeyUp(KeyCode::W), c.frames[f].up) << c.what << " frame " << f;
      // S appears in none of the scripts, so it must read as up throughout, whatever happens to W.
      EXPECT_FALSE(state.GetKey(KeyCode::S)) << c.what;
    }
  }
}

// Motion adds up over the frame while position is the latest one: (3, -1) + (2, 4) = (5, 3), at
// (12, 24). The next BeginFrame resets delta, scroll and the down edge, but keeps the position and
// the held button.
TEST(InputState, MouseButtonsMotionAndWheelAreFrameValues) {
  InputState state;
  state.BeginFrame();
  state.Apply(InputEvent::MouseMove({10, 20}, {3, -1}));
  state.Apply(InputEvent::MouseMove({12, 24}, {2, 4}));
  state.Apply(InputEvent::Mouse(MouseButton::Right, true, {12, 24}));
  state.Apply(InputEvent::Wheel(-1.0f));
  EXPECT_EQ(state.MouseDelta(), Vector2(5, 3));
  EXPECT_EQ(state.MousePosition(), Vector2(12, 24));
  EXPECT_TRUE(state.GetMouseButtonDown(MouseButton::Right));
  EXPECT_FLOAT_EQ(state.MouseScroll(), -1.0f);
  state.BeginFrame();
  EXPECT_EQ(state.MouseDelta(), Vector2(0, 0));
  EXPECT_EQ(state.MousePosition(), Vector2(12, 24));
  EXPECT_FLOAT_EQ(state.MouseScroll(), 0.0f);
  EXPECT_TRUE(state.GetMouseButton(MouseButton::Right));
  EXPECT_FALSE(state.GetMouseButtonDown(MouseButton::Right));
}

// A touch script: per frame, events and the expected phase of finger `device`'s touch (or none).
struct TouchFrame {
  std::vector<InputEvent> events;
  // Counts touches that ended or were cancelled in this frame too. In a row with 0, the phase,
  // position and delta are fillers that are not checked.
  int count;
  TouchPhase phase;  // of the first listed touch, when count > 0
  Vector2 position, delta;
};

// The id is the platform's own number for the finger and can be any 64-bit value. It is not the
// small fingerId that the game reads.
InputEvent Began(std::int64_t id, Vector2 at) { return InputEvent::Touch(InputEventType::TouchBegan, id, at); }
InputEvent Moved(std::int64_t id, Vector2 at) { return InputEvent::Touch(InputEventType::TouchMoved, id, at); }
InputEvent Ended(std::int64_t id, Vector2 at) { return InputEvent::Touch(InputEventType::TouchEnded, id, at); }

// A touch shows one phase per frame. An ended or cancelled touch stays listed for that one frame
// so that the game can see it, then disappears. The delta covers the whole frame: in the drag, two
// moves take the finger from (10, 10) to (15, 14), which gives (5, 4).
TEST(InputState, TouchPhasesThroughAScriptedGesture) {
  struct Case {
    const char* what;
    std::vector<TouchFrame> frames;
  };
  // In the short tap, Began takes the first frame and Ended is put off to the next, so neither
  // phase is lost. Began also wins over a move in the same frame, though position and delta
  // already show that move as (4, 0). After a cancel the finger is forgotten, so its later move is
  // ignored like that of an unknown finger.
  const std::vector<Case> cases = {
      {"drag",
       {{{Began(77, {10, 10})}, 1, TouchPhase::Began, {10, 10}, {0, 0}},
        {{}, 1, TouchPhase::Stationary, {10, 10}, {0, 0}},
        {{Moved(77, {13, 12}), Moved(77, {15, 14})}, 1, TouchPhase::Moved, {15, 14}, {5, 4}},
        {{}, 1, TouchPhase::Stationary, {15, 14}, {0, 0}},
        {{Ended(77, {15, 14})}, 1, TouchPhase::Ended, {15, 14}, {0, 0}},
        {{}, 0, TouchPhase::Began, {}, {}}}},
      {"tap shorter than a frame",
       {{{Began(5, {1, 2}), Ended(5, {1, 2})}, 1, TouchPhase::Began, {1, 2}, {0, 0}},
        {{}, 1, TouchPhase::Ended, {1, 2}, {0, 0}},
        {{}, 0, TouchPhase::Began, {}, {}}}},
      {"moves in its first frame stay Began",
       {{{Began(5, {0, 0}), Moved(5, {4, 0})}, 1, TouchPhase::Began, {4, 0}, {4, 0}},
        {{Moved(5, {6, 0})}, 1, TouchPhase::Moved, {6, 0}, {2, 0}}}},
      {"focus lost cancels",
       {{{Began(5, {0, 0})}, 1, TouchPhase::Began, {0, 0}, {0, 0}},
        {{InputEvent::Of(InputEventType::FocusLost)}, 1, TouchPhase::Canceled, {0, 0}, {0, 0}},
        {{Moved(5, {9, 9})}, 0, TouchPhase::Began, {}, {}}}},
      {"unknown fingers are ignored", {{{Moved(9, {1, 1}), Ended(9, {1, 1})}, 0, TouchPhase::Began, {}, {}}}},
  };
  for (const Case& c : cases) {
    InputState state;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      const TouchFrame& frame = c.frames[f];
      state.BeginFrame();
      for (const InputEvent& e : frame.events) state.Apply(e);
      // This is an ASSERT because GetTouch(0) below needs a touch to exist.
      ASSERT_EQ(state.TouchCount(), frame.count) << c.what << " frame " << f;
      if (frame.count == 0) continue;
      const Touch& t = state.GetTouch(0);
      EXPECT_EQ(t.phase, frame.phase) << c.what << " frame " << f;
      EXPECT_EQ(t.position, frame.position) << c.what << " frame " << f;
      EXPECT_EQ(t.deltaPosition, frame.delta) << c.what << " frame " << f;
      // A lone finger gets number 0 whatever its platform id, here 77 or 5.
      EXPECT_EQ(t.fingerId, 0) << c.what;
    }
  }
}

// Platform ids are mapped to the lowest number that no listed touch is using: 1000 gets 0 and 2000
// gets 1. A finger keeps its number while it is down, even when a lower one becomes free.
TEST(InputState, FingerIdsAreTheLowestFreeAndStableWhileDown) {
  InputState state;
  state.BeginFrame();
  state.Apply(Began(1000, {0, 0}));
  state.Apply(Began(2000, {5, 5}));
  EXPECT_EQ(state.GetTouch(0).fingerId, 0);
  EXPECT_EQ(state.GetTouch(1).fingerId, 1);
  state.BeginFrame();
  state.Apply(Ended(1000, {0, 0}));
  state.Apply(Began(3000, {9, 9}));  // finger 0 still listed as Ended this frame
  // The new finger gets 2, since giving it 0 would leave two listed touches with the same id.
  ASSERT_NE(state.FindTouch(2), nullptr);
  EXPECT_EQ(state.FindTouch(2)->phase, TouchPhase::Began);
  state.BeginFrame();
  state.BeginFrame();
  // The ended touch has left the list by now, so 4000 takes over number 0. Finger 2000 still
  // answers to 1 and is Stationary because nothing moved it.
  state.Apply(Began(4000, {1, 1}));
  ASSERT_NE(state.FindTouch(0), nullptr);
  EXPECT_EQ(state.FindTouch(0)->position, Vector2(1, 1));
  EXPECT_EQ(state.FindTouch(1)->position, Vector2(5, 5));
  EXPECT_EQ(state.FindTouch(1)->phase, TouchPhase::Stationary);
}

TEST(InputState, MoreTouchesThanTrackedAreIgnored) {
  InputState state;
  state.BeginFrame();
  // Three fingers too many, each with its own id so that none counts as a repeat of another. The
  // list must stop at its limit.
  for (int i = 0; i < InputState::kMaxTouches + 3; ++i) state.Apply(Began(100 + i, {0, 0}));
  EXPECT_EQ(state.TouchCount(), InputState::kMaxTouches);
}

// Pads are merged into one: a button is held while any pad holds it, and an axis takes the value
// furthest from zero, so 0.3 and -0.6 give -0.6 and not their sum.
TEST(InputState, ControllersMergeAndUnpluggingLetsGo) {
  InputState state;
  state.BeginFrame();
  state.Apply(InputEvent::Pad(InputEventType::GamepadAdded, 7));
  state.Apply(InputEvent::Pad(InputEventType::GamepadAdded, 9));
  state.Apply(InputEvent::PadButton(7, GamepadButton::South, true));
  state.Apply(InputEvent::PadButton(9, GamepadButton::South, true));
  state.Apply(InputEvent::PadAxis(7, GamepadAxis::LeftX, 0.3f));
  state.Apply(InputEvent::PadAxis(9, GamepadAxis::LeftX, -0.6f));
  EXPECT_EQ(state.GamepadCount(), 2);
  EXPECT_TRUE(state.GetGamepadButtonDown(GamepadButton::South));
  EXPECT_FLOAT_EQ(state.GetGamepadAxis(GamepadAxis::LeftX), -0.6f);

  state.BeginFrame();
  // Removing pad 9 must not raise an up edge while pad 7 still holds South. The axis falls back to
  // the 0.3 of pad 7.
  state.Apply(InputEvent::Pad(InputEventType::GamepadRemoved, 9));
  EXPECT_TRUE(state.GetGamepadButton(GamepadButton::South)) << "still held on the other pad";
  EXPECT_FALSE(state.GetGamepadButtonUp(GamepadButton::South));
  EXPECT_FLOAT_EQ(state.GetGamepadAxis(GamepadAxis::LeftX), 0.3f);

  state.BeginFrame();
  // With its last holder gone the button is released with an up edge, and the axis returns to 0
  // instead of freezing at its last value.
  state.Apply(InputEvent::Pad(InputEventType::GamepadRemoved, 7));
  EXPECT_FALSE(state.GetGamepadButton(GamepadButton::South));
  EXPECT_TRUE(state.GetGamepadButtonUp(GamepadButton::South));
  EXPECT_FLOAT_EQ(state.GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
  EXPECT_EQ(state.GamepadCount(), 0);

  // A controller first seen through its input counts; more than the slots are ignored.
  state.BeginFrame();
  for (int pad = 0; pad < InputState::kMaxGamepads + 2; ++pad) state.Apply(InputEvent::PadButton(pad, GamepadButton::North, true));
  EXPECT_EQ(state.GamepadCount(), InputState::kMaxGamepads);
  EXPECT_TRUE(state.GetGamepadButtonDown(GamepadButton::North));
}

TEST(KeyCodes, NamesRoundTrip) {
  // Runs up to, but not including, Count, so a key added before Count is covered without a change
  // here. The check fails if a key's name does not parse, or if two keys share a name, as a name
  // can lead back to one key only.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(ParseKeyCode(NameOf(key)), key) << NameOf(key);
  }
  EXPECT_FALSE(ParseKeyCode("None"));
  // Matching minds the case: lower-case "w" is not a key name.
  EXPECT_FALSE(ParseKeyCode("w"));
  EXPECT_EQ(ParseGamepadButton("DPadRight"), GamepadButton::DPadRight);
  EXPECT_EQ(ParseGamepadAxis("RightTrigger"), GamepadAxis::RightTrigger);
  EXPECT_EQ(ParseMouseButton("Middle"), MouseButton::Middle);
}

}  // namespace
