/*
 * Checks how SDL events become the engine's own input events: their type, code, id, value and
 * coordinates. The translation tests build an SDL_Event in memory and pass it to TranslateSdlEvent
 * with a fixed screen size, so they need no window or device; an event with no counterpart in the
 * engine yields an empty list. The last test runs the whole chain instead: events are pushed into
 * SDL's queue, picked up by the SDL backend during Step, and checked as named actions.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/input/SdlInput.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;

// A 100×50-point window drawn at 200×100 pixels (a high-density display).
const ScreenMetrics kScreen{100, 50, 200, 100};

// The translator writes into a list owned by the caller. A new list per call keeps results apart,
// so its size is the output of this one event.
std::vector<InputEvent> Translate(const SDL_Event& e) {
  std::vector<InputEvent> out;
  TranslateSdlEvent(e, kScreen, out);
  return out;
}

// Fills in the scancode and not the layout-dependent key code, because the translation goes by the
// key's physical position.
SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.repeat = repeat;
  return e;
}

// AC_BACK, which Android sends for its Back button, is mapped to Escape, so both arrive as the
// same key.
TEST(SdlTranslation, KeysByPositionWithRepeatsDropped) {
  struct Case {
    SDL_Scancode scancode;
    KeyCode key;
  };
  const Case cases[] = {{SDL_SCANCODE_W, KeyCode::W},           {SDL_SCANCODE_1, KeyCode::Alpha1},
                        {SDL_SCANCODE_0, KeyCode::Alpha0},      {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
                        {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_F12, KeyCode::F12},
                        {SDL_SCANCODE_SPACE, KeyCode::Space}};
  for (const Case& c : cases) {
    const auto down = Translate(Key(SDL_KEYDOWN, c.scancode));
    ASSERT_EQ(down.size(), 1u) << NameOf(c.key);
    EXPECT_EQ(down[0].type, InputEventType::KeyDown);
    EXPECT_EQ(static_cast<KeyCode>(down[0].code), c.key);
    EXPECT_EQ(Translate(Key(SDL_KEYUP, c.scancode))[0].type, InputEventType::KeyUp);
  }
  // SDL repeats KEYDOWN while a key is held and marks those events with a nonzero repeat; they
  // must yield nothing. The same goes for a key that has no KeyCode.
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1)).empty());
  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_CALCULATOR)).empty());
}

// SDL measures points from the top left with y down, the engine pixels from the bottom left with y
// up. On this screen (10, 5) becomes x = 10 × 2 = 20 and y = 100 - 5 × 2 = 90. Motion is scaled
// and flipped but not offset, so (2, 3) gives (4, -6).
TEST(SdlTranslation, MouseAndTouchBecomeBottomLeftPixels) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 5;
  motion.motion.xrel = 2;
  motion.motion.yrel = 3;  // SDL: down
  auto out = Translate(motion);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, Vector2(20, 90));
  EXPECT_EQ(out[0].delta, Vector2(4, -6));

  // SDL also makes up mouse events for touches. Letting them through would count a touch twice,
  // once as a finger and once as a mouse.
  motion.motion.which = SDL_TOUCH_MOUSEID;  // a touch pretending to be a mouse
  EXPECT_TRUE(Translate(motion).empty());

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_RIGHT;
  button.button.x = 50;
  button.button.y = 50;
  out = Translate(button);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(static_cast<MouseButton>(out[0].code), MouseButton::Right);
  EXPECT_EQ(out[0].position, Vector2(100, 0));

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  // FLIPPED means that SDL reports the scroll with its sign turned round, so 1 has to come out as
  // -1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  EXPECT_FLOAT_EQ(Translate(wheel)[0].value, -1.0f);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 3;
  // Finger coordinates are fractions of the window, not points: 0.25 × 200 = 50 across, and 100 -
  // 0.25 × 100 = 75 up.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  out = Translate(finger);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEventType::TouchBegan);
  EXPECT_EQ(out[0].position, Vector2(50, 75));
  finger.type = SDL_FINGERUP;
  const auto up = Translate(finger);
  EXPECT_EQ(up[0].type, InputEventType::TouchEnded);
  // Down and up of one finger must carry the same id, or the release could not be matched to the
  // touch it ends.
  EXPECT_EQ(up[0].id, out[0].id);
  finger.tfinger.touchId = 2;  // the same finger number on another touch device is another finger
  EXPECT_NE(Translate(finger)[0].id, out[0].id);
}

// Stick values are scaled from SDL's signed 16-bit range to -1..1, and vertical ones change sign
// because SDL counts down as positive: -16384 on RIGHTY gives 0.5. The trigger row with -5 needs a
// clamp at 0: unclamped it would be about -0.00015, outside the tolerance of 0.0001.
TEST(SdlTranslation, ControllerAxesButtonsAndRemoval) {
  struct Case {
    Uint8 axis;
    Sint16 value;
    GamepadAxis expectedAxis;
    float expected;
  };
  const Case cases[] = {{SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
                        {SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1.0f},
                        {SDL_CONTROLLER_AXIS_LEFTY, 32767, GamepadAxis::LeftY, -1.0f},  // pushed down
                        {SDL_CONTROLLER_AXIS_RIGHTY, -16384, GamepadAxis::RightY, 0.5f},
                        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::RightTrigger, 1.0f},
                        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -5, GamepadAxis::LeftTrigger, 0.0f}};
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 12;
    e.caxis.axis = c.axis;
    e.caxis.value = c.value;
    const auto out = Translate(e);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, 12);
    EXPECT_EQ(static_cast<GamepadAxis>(out[0].code), c.expectedAxis);
    EXPECT_NEAR(out[0].value, c.expected, 1e-4f) << NameOf(c.expectedAxis) << " " << c.value;
  }
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.which = 12;
  // Face buttons are named by position: SDL's Y is the top one, hence North. MISC1 further down
  // has no counterpart and yields nothing.
  b.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  EXPECT_EQ(static_cast<GamepadButton>(Translate(b)[0].code), GamepadButton::North);
  b.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  EXPECT_EQ(static_cast<GamepadButton>(Translate(b)[0].code), GamepadButton::DPadRight);
  b.cbutton.button = SDL_CONTROLLER_BUTTON_MISC1;
  EXPECT_TRUE(Translate(b).empty());
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 12;
  EXPECT_EQ(Translate(removed)[0].type, InputEventType::GamepadRemoved);
}

TEST(SdlTranslation, WindowAndApplicationEvents) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(Translate(e)[0].type, InputEventType::FocusLost);
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The new size comes in points and leaves in pixels, carried in the position field: 300 × 150
  // doubled is 600 × 300.
  e.window.data1 = 300;
  e.window.data2 = 150;
  EXPECT_EQ(Translate(e)[0].position, Vector2(600, 300));
  e.type = SDL_QUIT;
  EXPECT_EQ(Translate(e)[0].type, InputEventType::Quit);
  e.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_EQ(Translate(e)[0].type, InputEventType::EnterBackground);
}

// The real backend with events pushed into SDL's own queue (no window, no device needed).
class SdlBackend : public Testing::EngineFixture {};

// Device 42 does not exist, so no controller gets opened. Its button event must still reach
// Reload, and its removal must release it again.
TEST_F(SdlBackend, PumpsTheQueueAndSurvivesControllersThatCannotBeOpened) {
  auto backend = std::make_unique<SdlInput>();
  SdlInput* sdl = backend.get();
  InputSystem& system = InputSystem::Start(std::move(backend));
  int quits = 0;
  Subscription onQuit = system.QuitRequested.Subscribe([&quits] { ++quits; });

  SDL_Event e = Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  // SDL copies the event into its queue, so the local variable is not needed after the call. A
  // result of 1 means that the event was queued.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // In this event the field is a device index, while in the button and removal events it is a
  // joystick instance id.
  added.cdevice.which = 42;  // no such device: must be skipped
  SDL_PushEvent(&added);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 42;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  SDL_PushEvent(&button);
  system.Step(0.016f);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButtonDown("Reload"));
  EXPECT_EQ(sdl->OpenControllerCount(), 0);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 42;
  SDL_PushEvent(&removed);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  system.Step(0.016f);
  EXPECT_TRUE(Input::GetButtonUp("Reload"));
  // No key-up was pushed for Space, so Jump has to stay held while Reload is let go.
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_EQ(quits, 1);
}

}  // namespace
