#pragma once
// A backend fed by code: tests and the autopilot queue events, and the next poll delivers them all
// in order. Helpers cover the usual gestures; Push() takes any event.
#include <vector>

#include "platform/input/InputSystem.h"

namespace Engine {

class ScriptedInput final : public InputBackend {
 public:
  void Poll(InputSystem& system) override;
  void SetCursorLocked(bool locked) override { cursorLocked_ = locked; }
  bool CursorLocked() const { return cursorLocked_; }

  void Push(const InputEvent& event) { pending_.push_back(event); }
  void KeyDown(KeyCode key) { Push(InputEvent::Key(key, true)); }
  void KeyUp(KeyCode key) { Push(InputEvent::Key(key, false)); }
  // Down and up before the next poll: a tap that lasts less than a frame.
  void KeyTap(KeyCode key) { KeyDown(key), KeyUp(key); }
  void MouseDown(MouseButton b) { Push(InputEvent::Mouse(b, true, mouse_)); }
  void MouseUp(MouseButton b) { Push(InputEvent::Mouse(b, false, mouse_)); }
  // Relative motion in pixels (+Y up); the pointer position follows.
  void MouseMove(Vector2 delta) {
    mouse_ += delta;
    Push(InputEvent::MouseMove(mouse_, delta));
  }
  // Moves the pointer to `at` (pixels, bottom-left origin) as one relative motion.
  void MouseMoveTo(Vector2 at) { MouseMove(at - mouse_); }
  void Wheel(float notches) { Push(InputEvent::Wheel(notches)); }
  void TouchBegin(std::int64_t finger, Vector2 at) { Push(InputEvent::Touch(InputEventType::TouchBegan, finger, at)); }
  void TouchMove(std::int64_t finger, Vector2 at) { Push(InputEvent::Touch(InputEventType::TouchMoved, finger, at)); }
  void TouchEnd(std::int64_t finger, Vector2 at) { Push(InputEvent::Touch(InputEventType::TouchEnded, finger, at)); }
  void PadConnect(std::int64_t pad) { Push(InputEvent::Pad(InputEventType::GamepadAdded, pad)); }
  void PadDisconnect(std::int64_t pad) { Push(InputEvent::Pad(InputEventType::GamepadRemoved, pad)); }
  void PadButton(std::int64_t pad, GamepadButton b, bool down) { Push(InputEvent::PadButton(pad, b, down)); }
  void PadAxis(std::int64_t pad, GamepadAxis a, float v) { Push(InputEvent::PadAxis(pad, a, v)); }

 private:
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> delivering_;
  Vector2 mouse_{0.0f};
  bool cursorLocked_ = false;
};

}  // namespace Engine
