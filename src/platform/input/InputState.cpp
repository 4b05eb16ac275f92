/*
 * Folds a stream of device events into keyboard, mouse, touch and controller state that the game
 * can read until the next frame. BeginFrame clears the last frame's edges and motion, so it must
 * run before the new events go through Apply. Held bits last across frames, while down and up bits
 * are set where a held state changes, so a repeated press adds no edge. Touches and controllers
 * are matched by device id, and touches also get small finger ids of their own.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void InputState::BeginFrame() {
  keysDown_.reset();
  keysUp_.reset();
  mouseDown_.reset();
  mouseUp_.reset();
  padDown_.reset();
  padUp_.reset();
  mouseDelta_ = Vector2{0.0f};
  scroll_ = 0.0f;
  // This must come before the loop below, which turns pending ends into Ended or Canceled. The
  // other way round, a tap that began and ended in one frame would be dropped before its Ended
  // could be read.
  std::erase_if(touches_, [](const TrackedTouch& t) {
    return !t.endPending && !t.cancelPending &&
           (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled);
  });
  for (TrackedTouch& t : touches_) {
    t.touch.deltaPosition = Vector2{0.0f};
    if (t.cancelPending) {
      t.touch.phase = TouchPhase::Canceled;
    } else if (t.endPending) {
      t.touch.phase = TouchPhase::Ended;
    } else {
      // Only a starting value: ApplyTouch raises it to Moved if a move arrives during the frame.
      t.touch.phase = TouchPhase::Stationary;
    }
    t.endPending = t.cancelPending = false;
  }
}

void InputState::SetKey(KeyCode key, bool down) {
  const auto i = Index(key);
  if (i == 0 || i >= kKeys) return;
  if (down) {
    // Down, up and down again in one frame leaves both edges set and the key held.
    if (!keysHeld_[i]) keysDown_[i] = true;
    keysHeld_[i] = true;
  } else if (keysHeld_[i]) {
    keysHeld_[i] = false;
    keysUp_[i] = true;
  }
}

// Same edge rules as SetKey, but index 0 is a real button here, so only the upper bound is
// checked.
void InputState::SetMouse(MouseButton button, bool down) {
  const auto i = Index(button);
  if (i >= mouseHeld_.size()) return;
  if (down) {
    if (!mouseHeld_[i]) mouseDown_[i] = true;
    mouseHeld_[i] = true;
  } else if (mouseHeld_[i]) {
    mouseHeld_[i] = false;
    mouseUp_[i] = true;
  }
}

// Returns true when the event was fully turned into a touch and Apply must not handle it as a
// mouse event too.
bool InputState::ApplyMouseAsTouch(const InputEvent& e) {
  const bool left = static_cast<MouseButton>(e.code) == MouseButton::Left;
  switch (e.type) {
    case InputEventType::MouseButtonDown:
      if (!left) return false;
      mouseFingerDown_ = true;
      ApplyTouch(InputEvent::Touch(InputEventType::TouchBegan, kMouseFinger, e.position));
      return true;
    case InputEventType::MouseButtonUp:
      // A release without a simulated finger takes the normal path, so a left button held since
      // before the mode was switched on still gets its up edge.
      if (!left || !mouseFingerDown_) return false;
      mouseFingerDown_ = false;
      ApplyTouch(InputEvent::Touch(InputEventType::TouchEnded, kMouseFinger, e.position));
      return true;
    case InputEventType::MouseMotion:
      // The pointer still moves (hover); the finger only while the button is down.
      if (mouseFingerDown_) ApplyTouch(InputEvent::Touch(InputEventType::TouchMoved, kMouseFinger, e.position));
      return false;
    default: return false;
  }
}

void InputState::Apply(const InputEvent& e) {
  // The early return keeps the left button's held and edge bits untouched. The position is stored
  // here because the switch that normally does it is skipped.
  if (mouseAsTouch_ && ApplyMouseAsTouch(e)) {
    mousePosition_ = e.position;
    return;
  }
  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: SetKey(static_cast<KeyCode>(e.code), e.type == InputEventType::KeyDown); break;
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp:
      mousePosition_ = e.position;
      SetMouse(static_cast<MouseButton>(e.code), e.type == InputEventType::MouseButtonDown);
      break;
    case InputEventType::MouseMotion:
      mousePosition_ = e.position;
      mouseDelta_ += e.delta;
      break;
    case InputEventType::MouseWheel: scroll_ += e.value; break;
    case InputEventType::TouchBegan:
    case InputEventType::TouchMoved:
    case InputEventType::TouchEnded:
    case InputEventType::TouchCanceled: ApplyTouch(e); break;
    case InputEventType::GamepadAdded:
    case InputEventType::GamepadRemoved:
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
    case InputEventType::GamepadAxisMotion: ApplyPad(e); break;
    case InputEventType::FocusLost: ReleaseAll(); break;
    default: break;
  }
}

void InputState::ReleaseAll() {
  mouseFingerDown_ = false;
  // The held bits are copied into the up edges before they are cleared; after the reset there
  // would be nothing to copy.
  keysUp_ |= keysHeld_;
  keysHeld_.reset();
  mouseUp_ |= mouseHeld_;
  mouseHeld_.reset();
  for (Pad& pad : pads_) {
    if (pad.connected) ReleasePad(pad);
  }
  for (TrackedTouch& t : touches_) {
    if (t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled || t.endPending) continue;
    // A touch that began this frame keeps its Began until the next BeginFrame, which then reports
    // the cancel.
    if (t.touch.phase == TouchPhase::Began) {
      t.cancelPending = true;
    } else {
      t.touch.phase = TouchPhase::Canceled;
    }
  }
}

// ---------------------------------------------------------------- touches

InputState::TrackedTouch* InputState::FindTracked(std::int64_t deviceId) {
  // Finished entries are skipped, so a finger that lifts and lands again within one frame opens a
  // second entry instead of reviving the old one.
  for (TrackedTouch& t : touches_) {
    const bool finished = t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled ||
                          t.endPending || t.cancelPending;
    if (t.deviceId == deviceId && !finished) return &t;
  }
  return nullptr;
}

int InputState::FreeFingerId() const {
  // Ended touches that are still listed keep their id, so with ids 0 and 2 listed the result is 1.
  // The loop ends because the list is finite.
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(), [id](const TrackedTouch& t) {
      return t.touch.fingerId == id;
    });
    if (!used) return id;
  }
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (const TrackedTouch& t : touches_) {
    if (t.touch.fingerId == fingerId) return &t.touch;
  }
  return nullptr;
}

void InputState::ApplyTouch(const InputEvent& e) {
  TrackedTouch* tracked = FindTracked(e.id);
  if (e.type == InputEventType::TouchBegan && !tracked) {
    if (touches_.size() >= static_cast<std::size_t>(kMaxTouches)) return;
    // Reserving the full limit once means that adding later touches does not reallocate the list.
    if (touches_.capacity() < static_cast<std::size_t>(kMaxTouches)) touches_.reserve(kMaxTouches);
    TrackedTouch t;
    t.deviceId = e.id;
    t.touch.fingerId = FreeFingerId();
    t.touch.position = t.touch.startPosition = e.position;
    t.touch.phase = TouchPhase::Began;
    touches_.push_back(t);
    return;
  }
  if (!tracked) return;  // a move or end for a finger we never saw begin
  Touch& touch = tracked->touch;
  // Steps add up over the frame: x going from 10 to 14 to 11 gives +4 - 3 = 1. The old position
  // must be read before it is overwritten.
  touch.deltaPosition += e.position - touch.position;
  touch.position = e.position;
  const bool beganThisFrame = touch.phase == TouchPhase::Began;
  switch (e.type) {
    case InputEventType::TouchBegan:  // a repeated begin for a live finger reads as a move
    case InputEventType::TouchMoved:
      if (!beganThisFrame) touch.phase = TouchPhase::Moved;
      break;
    case InputEventType::TouchEnded:
      if (beganThisFrame) tracked->endPending = true; else touch.phase = TouchPhase::Ended;
      break;
    default:
      if (beganThisFrame) tracked->cancelPending = true; else touch.phase = TouchPhase::Canceled;
      break;
  }
}

// ---------------------------------------------------------------- controllers

InputState::Pad* InputState::FindPad(std::int64_t id, bool create) {
  for (Pad& pad : pads_) {
    if (pad.connected && pad.id == id) return &pad;
  }
  if (!create) return nullptr;
  for (Pad& pad : pads_) {
    if (!pad.connected) {
      // The slot may have belonged to an unplugged controller, so its buttons and axes are wiped
      // before the new id goes in.
      pad = Pad{};
      pad.id = id;
      pad.connected = true;
      return &pad;
    }
  }
  return nullptr;  // more controllers than slots: the extra one is ignored
}

void InputState::ReleasePad(Pad& pad) {
  for (std::size_t b = 0; b < kPadButtons; ++b) {
    if (pad.held[b]) {
      pad.held[b] = false;
      // The pad's own bit is already clear, so the merged query tells whether another pad still
      // holds the button. If two pads hold South and both are released, only the second one raises
      // the up edge.
      if (!GetGamepadButton(static_cast<GamepadButton>(b))) padUp_[b] = true;
    }
  }
  pad.axes.fill(0.0f);
}

void InputState::ApplyPad(const InputEvent& e) {
  if (e.type == InputEventType::GamepadRemoved) {
    if (Pad* pad = FindPad(e.id, false)) {
      ReleasePad(*pad);
      pad->connected = false;
    }
    return;
  }
  // Events from a controller we were not told about still count: it is added on first sight.
  Pad* pad = FindPad(e.id, true);
  if (!pad || e.type == InputEventType::GamepadAdded) return;
  if (e.type == InputEventType::GamepadAxisMotion) {
    // A NaN or infinite reading becomes 0, since a NaN would pass through the clamp.
    if (e.code < kPadAxes) pad->axes[e.code] = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
    return;
  }
  const std::size_t b = e.code;
  if (b >= kPadButtons) return;
  const bool down = e.type == InputEventType::GamepadButtonDown;
  // Edges follow the merged state, so it is sampled before and after the write. If one pad holds
  // South and a second presses it, both samples are true and no down edge appears.
  const bool wasHeld = GetGamepadButton(static_cast<GamepadButton>(b));
  pad->held[b] = down;
  const bool nowHeld = GetGamepadButton(static_cast<GamepadButton>(b));
  if (!wasHeld && nowHeld) padDown_[b] = true;
  if (wasHeld && !nowHeld) padUp_[b] = true;
}

int InputState::GamepadCount() const {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.connected; }));
}

bool InputState::GetGamepadButton(GamepadButton b) const {
  const auto i = Index(b);
  if (i >= kPadButtons) return false;
  return std::any_of(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.connected && p.held[i]; });
}

float InputState::GetGamepadAxis(GamepadAxis axis) const {
  const auto i = Index(axis);
  if (i >= kPadAxes) return 0.0f;
  float best = 0.0f;
  for (const Pad& p : pads_) {
    // Magnitudes are compared but the signed value is kept: -0.8 on one pad beats 0.5 on another
    // and reads -0.8. On a tie the earlier slot wins.
    if (p.connected && std::fabs(p.axes[i]) > std::fabs(best)) best = p.axes[i];
  }
  return best;
}

}  // namespace Engine
