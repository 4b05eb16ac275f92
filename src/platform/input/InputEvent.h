#pragma once
// One thing that happened to an input device, as the backends report it. Screen positions are in
// drawable pixels with the origin at the bottom-left and +Y up (a finger moving up has a positive
// delta); the SDL backend converts from the window's top-left points.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace Engine {

enum class InputEventType : std::uint8_t {
  KeyDown, KeyUp,
  MouseButtonDown, MouseButtonUp,
  MouseMotion,      // position (absolute) and delta (relative; also valid with a locked cursor)
  MouseWheel,       // value: notches, positive away from the user
  TouchBegan, TouchMoved, TouchEnded, TouchCanceled,  // id: the device's finger id
  GamepadAdded, GamepadRemoved,                        // id: the controller's instance id
  GamepadButtonDown, GamepadButtonUp,
  GamepadAxisMotion,                                   // value: [-1, 1] sticks (+Y up), [0, 1] triggers
  FocusLost,        // the window lost focus: everything held is let go
  FocusGained,
  Quit,             // the user closed the window
  WindowResized,    // position: new drawable size in pixels
  EnterBackground,  // the application is being paused (phone home button, minimised)
  EnterForeground,
};

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  std::uint16_t code = 0;  // KeyCode, MouseButton, GamepadButton or GamepadAxis by type
  std::int64_t id = 0;     // finger or controller
  Vector2 position{0.0f};
  Vector2 delta{0.0f};
  float value = 0.0f;

  static InputEvent Key(KeyCode key, bool down) {
    return {down ? InputEventType::KeyDown : InputEventType::KeyUp, static_cast<std::uint16_t>(key)};
  }
  static InputEvent Mouse(MouseButton button, bool down, Vector2 at = Vector2{0.0f}) {
    InputEvent e{down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp,
                 static_cast<std::uint16_t>(button)};
    e.position = at;
    return e;
  }
  static InputEvent MouseMove(Vector2 at, Vector2 delta) {
    InputEvent e{InputEventType::MouseMotion};
    e.position = at;
    e.delta = delta;
    return e;
  }
  static InputEvent Wheel(float notches) {
    InputEvent e{InputEventType::MouseWheel};
    e.value = notches;
    return e;
  }
  static InputEvent Touch(InputEventType type, std::int64_t finger, Vector2 at) {
    InputEvent e{type};
    e.id = finger;
    e.position = at;
    return e;
  }
  static InputEvent Pad(InputEventType type, std::int64_t pad) {
    InputEvent e{type};
    e.id = pad;
    return e;
  }
  static InputEvent PadButton(std::int64_t pad, GamepadButton button, bool down) {
    InputEvent e{down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp,
                 static_cast<std::uint16_t>(button)};
    e.id = pad;
    return e;
  }
  static InputEvent PadAxis(std::int64_t pad, GamepadAxis axis, float value) {
    InputEvent e{InputEventType::GamepadAxisMotion, static_cast<std::uint16_t>(axis)};
    e.id = pad;
    e.value = value;
    return e;
  }
  static InputEvent Of(InputEventType type) { return InputEvent{type}; }
};

}  // namespace Engine
