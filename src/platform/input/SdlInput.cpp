/*
 * Turns SDL's event queue into input events and keeps the list of open controllers. Poll reads the
 * window metrics once, then takes the queued events one by one: a controller arrival opens the
 * device, and other events pass through TranslateSdlEvent into a scratch list that is dispatched
 * before the next event is read. Translation holds no state, so its result depends on the event
 * and the metrics alone. A controller is known by SDL's instance id from its arrival to its
 * removal.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine {

namespace {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, which works because both enums list them in
// the same unbroken order; reordering KeyCode would break it without a compile error. Scancodes
// stand for physical key positions, so the result does not follow the user's keyboard layout.
KeyCode FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL places 0 after 9 while KeyCode places Alpha0 before Alpha1, so 0 needs its own case below.
  // For the 3 key the offset is 2, and Alpha1 + 2 is Alpha3.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // Android back
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
    case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
    default: return KeyCode::None;
  }
}

// Count doubles as the answer for a button without a counterpart, and the caller drops it.
MouseButton FromSdlButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::Back;
    case SDL_BUTTON_X2: return MouseButton::Forward;
    default: return MouseButton::Count;
  }
}

// A Sint16 reaches -32768, which divided by 32767 falls just below -1; the clamp restores the
// range.
float StickValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// With an 800x600 window drawn at 1600x1200, the point (100, 50) becomes the pixel (200, 1100).
// The window sizes are divisors and must not be zero.
Vector2 ToPixels(const ScreenMetrics& s, float x, float y) {
  const float sx = s.pixelWidth / s.windowWidth, sy = s.pixelHeight / s.windowHeight;
  return {x * sx, s.pixelHeight - y * sy};
}

// Finger ids may repeat across touch devices, so the device id is mixed in. The multiplier is odd,
// so two devices never give the same key for the same finger id. The key is stable from touch down
// to touch up, and the unsigned arithmetic wraps without undefined behaviour.
std::int64_t FingerKey(SDL_TouchID device, SDL_FingerID finger) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(device) * 0x9E3779B97F4A7C15ull ^
                                   static_cast<std::uint64_t>(finger));
}

void TranslateWindow(const SDL_WindowEvent& w, const ScreenMetrics& screen, std::vector<InputEvent>& out) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(InputEvent::Of(InputEventType::FocusLost)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(InputEvent::Of(InputEventType::FocusGained)); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      InputEvent e = InputEvent::Of(InputEventType::WindowResized);
      // The event carries the new size in points. Only the pixel-to-point ratio of the metrics is
      // used, so at a ratio of 2 a resize to 1024x768 is reported as 2048x1536.
      e.position = {static_cast<float>(w.data1) * screen.pixelWidth / screen.windowWidth,
                    static_cast<float>(w.data2) * screen.pixelHeight / screen.windowHeight};
      out.push_back(e);
      break;
    }
    default: break;
  }
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& e, const ScreenMetrics& screen, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Dropping repeats means a held key yields one down and one up.
      if (e.key.repeat) return;
      const KeyCode key = FromScancode(e.key.keysym.scancode);
      if (key != KeyCode::None) out.push_back(InputEvent::Key(key, e.type == SDL_KEYDOWN));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the touch events carry this already
      const MouseButton b = FromSdlButton(e.button.button);
      if (b != MouseButton::Count) {
        out.push_back(InputEvent::Mouse(b, e.type == SDL_MOUSEBUTTONDOWN,
                                        ToPixels(screen, static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
      }
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      const Vector2 at = ToPixels(screen, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // A delta is scaled like a position but has no origin to shift, so flipping Y is just a
      // change of sign.
      const Vector2 delta{static_cast<float>(e.motion.xrel) * screen.pixelWidth / screen.windowWidth,
                          -static_cast<float>(e.motion.yrel) * screen.pixelHeight / screen.windowHeight};
      out.push_back(InputEvent::MouseMove(at, delta));
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports the opposite sign, so it is turned back here. A purely horizontal
      // scroll has y at 0 and produces no event.
      const float y = static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
      if (y != 0.0f) out.push_back(InputEvent::Wheel(y));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::TouchBegan
                                  : e.type == SDL_FINGERUP ? InputEventType::TouchEnded
                                                           : InputEventType::TouchMoved;
      // SDL gives finger positions as fractions of the window, so the point size plays no part: y
      // = 0.25 on a drawable 1200 pixels high becomes 900.
      const Vector2 at{e.tfinger.x * screen.pixelWidth, (1.0f - e.tfinger.y) * screen.pixelHeight};
      out.push_back(InputEvent::Touch(type, FingerKey(e.tfinger.touchId, e.tfinger.fingerId), at));
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // SDL's controller buttons come in the same order as ours, up to the d-pad.
      if (e.cbutton.button >= static_cast<Uint8>(GamepadButton::Count)) return;
      // For button and axis events, which is the instance id, the same number that GamepadAdded
      // carried.
      out.push_back(InputEvent::PadButton(e.cbutton.which, static_cast<GamepadButton>(e.cbutton.button),
                                          e.type == SDL_CONTROLLERBUTTONDOWN));
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis >= static_cast<Uint8>(GamepadAxis::Count)) return;
      // The cast relies on GamepadAxis keeping SDL's axis order; the check above rejects values
      // past its end.
      const auto axis = static_cast<GamepadAxis>(e.caxis.axis);
      float v = StickValue(e.caxis.value);
      if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;  // SDL: down is positive
      // A trigger rests at 0, so a negative reading is raised to 0 to keep the range [0, 1].
      if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) v = std::max(v, 0.0f);
      out.push_back(InputEvent::PadAxis(e.caxis.which, axis, v));
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      out.push_back(InputEvent::Pad(InputEventType::GamepadRemoved, e.cdevice.which));
      return;
    case SDL_WINDOWEVENT: TranslateWindow(e.window, screen, out); return;
    case SDL_QUIT: out.push_back(InputEvent::Of(InputEventType::Quit)); return;
    case SDL_APP_WILLENTERBACKGROUND: out.push_back(InputEvent::Of(InputEventType::EnterBackground)); return;
    case SDL_APP_DIDENTERFOREGROUND: out.push_back(InputEvent::Of(InputEventType::EnterForeground)); return;
    default: return;
  }
}

SdlInput::SdlInput() {
  // If controllers cannot be started, events alone are tried, so keyboard, mouse and touch can
  // still work. If that fails too, initialised_ stays false and Poll does nothing.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("[SdlInput] no game controllers: ") + SDL_GetError());
    initialised_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    return;
  }
  initialised_ = true;
  scratch_.reserve(8);
}

SdlInput::~SdlInput() {
  // Handles are closed while the controller subsystem is still running, because quitting it first
  // would leave them pointing into a stopped subsystem.
  for (const Controller& c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c.handle));
  controllers_.clear();
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Takes the window with keyboard focus, or else the one under the mouse. With no such window, or
// one of zero size, the defaults of 1 are returned, which keeps the divisions in the translation
// defined.
ScreenMetrics SdlInput::CurrentMetrics() const {
  SDL_Window* window = SDL_GetKeyboardFocus();
  if (!window) window = SDL_GetMouseFocus();
  ScreenMetrics m;
  if (!window) return m;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  if (pw <= 0 || ph <= 0) pw = w, ph = h;  // a window without a GL context
  if (w > 0 && h > 0) m = {static_cast<float>(w), static_cast<float>(h), static_cast<float>(pw), static_cast<float>(ph)};
  return m;
}

// The device index is just a position in SDL's current list, so the device is opened first and
// then identified by its instance id. SDL counts repeated opens of one device, so closing a
// duplicate leaves the first handle usable.
void SdlInput::OpenController(int deviceIndex, InputSystem& system) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("[SdlInput] cannot open controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  const bool known = std::any_of(controllers_.begin(), controllers_.end(),
                                 [instance](const Controller& c) { return c.instance == instance; });
  if (known) {
    SDL_GameControllerClose(pad);  // SDL reports attached pads at start and may repeat one
    return;
  }
  controllers_.push_back({instance, pad});
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("[SdlInput] controller connected: ") + (name ? name : "?"));
  // Dispatched after the controller is stored, so a handler that asks for OpenControllerCount sees
  // it included.
  system.Dispatch(InputEvent::Pad(InputEventType::GamepadAdded, instance));
}

// An instance that was not opened here, or is already closed, is ignored.
void SdlInput::CloseController(std::int32_t instance) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(),
                         [instance](const Controller& c) { return c.instance == instance; });
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->handle));
  controllers_.erase(it);
  Log::Info("[SdlInput] controller disconnected");
}

void SdlInput::Poll(InputSystem& system) {
  if (!initialised_) return;
  // One reading serves the whole batch, so the events of one poll share the same scale.
  const ScreenMetrics screen = CurrentMetrics();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
      // For an arrival, which is a device index; for a removal, it is an instance id. The two must
      // not be mixed.
      OpenController(e.cdevice.which, system);
      continue;
    }
    // Closes the handle first, then falls through so that handlers still get GamepadRemoved.
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) CloseController(e.cdevice.which);
    // Clearing keeps the capacity, so later events rarely allocate. A handler must not call Poll,
    // which would change this list while it is being walked.
    scratch_.clear();
    TranslateSdlEvent(e, screen, scratch_);
    for (const InputEvent& ie : scratch_) system.Dispatch(ie);
  }
}

// SDL's relative mode hides the cursor and keeps reporting motion when the pointer would otherwise
// stop at an edge.
void SdlInput::SetCursorLocked(bool locked) { SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE); }

}  // namespace Engine
