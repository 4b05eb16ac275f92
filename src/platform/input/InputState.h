#pragma once
// What the devices look like this frame. BeginFrame() starts a frame (clears the edges and the
// per-frame motion, moves touches on), then the backend's events are applied, then the game
// reads. Rules that hold:
// - A key pressed and released within one frame reads GetKeyDown and GetKeyUp in that frame
//   (never held), so no tap is lost.
// - A touch that begins reads Began for exactly one frame, even if it already ended in that frame:
//   then it reads Ended in the next frame. Moved when it moved during the frame, else Stationary.
//   Ended / Canceled touches are listed for one frame and then dropped.
// - Finger ids are small integers, the lowest free one when a touch begins.
// - Losing focus lets go of everything held (with up edges) and cancels every touch.
// - Controllers are merged: a button is held when any controller holds it; an axis reads the
//   controller with the largest deflection. Unplugging one lets go of what it held.
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

namespace Engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vector2 position{0.0f};       // pixels, bottom-left origin
  Vector2 deltaPosition{0.0f};  // movement during this frame
  Vector2 startPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMaxGamepads = 4;

  void BeginFrame();
  void Apply(const InputEvent& event);
  // Everything let go: keys and buttons up (with edges), touches canceled, motion cleared.
  void ReleaseAll();
  // Phone behaviour on a desktop: the left mouse button and its drags become one finger's touch
  // (and no longer press the left button). Off by default.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool MouseAsTouch() const { return mouseAsTouch_; }
  // The device id of the finger the mouse stands for.
  static constexpr std::int64_t kMouseFinger = -1000;

  bool GetKey(KeyCode key) const { return Bit(keysHeld_, key); }
  bool GetKeyDown(KeyCode key) const { return Bit(keysDown_, key); }
  bool GetKeyUp(KeyCode key) const { return Bit(keysUp_, key); }
  bool AnyKeyDown() const { return keysDown_.any() || mouseDown_.any(); }

  bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
  bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[Index(b)]; }
  bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[Index(b)]; }
  Vector2 MousePosition() const { return mousePosition_; }
  Vector2 MouseDelta() const { return mouseDelta_; }  // pixels this frame, +Y up
  float MouseScroll() const { return scroll_; }       // notches this frame, positive away from the user

  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)].touch; }
  const Touch* FindTouch(int fingerId) const;

  int GamepadCount() const;
  bool GetGamepadButton(GamepadButton b) const;
  bool GetGamepadButtonDown(GamepadButton b) const { return padDown_[Index(b)]; }
  bool GetGamepadButtonUp(GamepadButton b) const { return padUp_[Index(b)]; }
  float GetGamepadAxis(GamepadAxis axis) const;

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  static constexpr std::size_t kPadButtons = static_cast<std::size_t>(GamepadButton::Count);
  static constexpr std::size_t kPadAxes = static_cast<std::size_t>(GamepadAxis::Count);

  // The mouse as a finger: translates its left button and motion into touch events.
  bool ApplyMouseAsTouch(const InputEvent& e);

  bool mouseAsTouch_ = false;
  bool mouseFingerDown_ = false;

  struct TrackedTouch {
    std::int64_t deviceId = 0;
    Touch touch;
    bool endPending = false;     // ended in the frame it began: report Ended next frame
    bool cancelPending = false;
  };
  struct Pad {
    std::int64_t id = 0;
    bool connected = false;
    std::bitset<kPadButtons> held;
    std::array<float, kPadAxes> axes{};
  };

  template <class E>
  static std::size_t Index(E e) { return static_cast<std::size_t>(e); }
  static bool Bit(const std::bitset<kKeys>& bits, KeyCode key) {
    const auto i = Index(key);
    return i < kKeys && bits[i];
  }
  void SetKey(KeyCode key, bool down);
  void SetMouse(MouseButton button, bool down);
  void ApplyTouch(const InputEvent& event);
  void ApplyPad(const InputEvent& event);
  Pad* FindPad(std::int64_t id, bool create);
  void ReleasePad(Pad& pad);
  TrackedTouch* FindTracked(std::int64_t deviceId);
  int FreeFingerId() const;

  std::bitset<kKeys> keysHeld_, keysDown_, keysUp_;
  std::bitset<static_cast<std::size_t>(MouseButton::Count)> mouseHeld_, mouseDown_, mouseUp_;
  Vector2 mousePosition_{0.0f}, mouseDelta_{0.0f};
  float scroll_ = 0.0f;
  std::vector<TrackedTouch> touches_;
  std::array<Pad, kMaxGamepads> pads_{};
  std::bitset<kPadButtons> padDown_, padUp_;
};

}  // namespace Engine
