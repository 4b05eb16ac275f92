#pragma once
// Named actions ("Fire", "Jump" …) and axes ("MoveX", "LookX" …) bound to device controls, read
// from the bindings table (content "Input/Bindings"). Every device and the autopilot reach the
// game through these names, so one code path serves keyboard, mouse, controller and touch HUD.
//
// Table format: {"actions": {name: [source…]}, "axes": {name: [source…]}}; a source is one of
//   {"key": "R"}                 {"mouseButton": "Left"}        {"gamepadButton": "South"}
//   {"gamepadAxis": "RightTrigger", "threshold": 0.5}   (action: held while past the threshold;
//                                                        a negative threshold means below it)
//   {"wheel": "Up"|"Down"}       (action: one press per wheel step)
//   {"virtual": "Fire"}          (set by code, e.g. an on-screen button)
// and for axes
//   {"keys": ["D", "A"]}         (+1 while the first is held, -1 for the second)
//   {"gamepadAxis": "LeftX", "deadZone": 0.2, "scale": 1, "invert": false, "perSecond": false}
//   {"mouse": "X"|"Y"|"Wheel", "scale": 0.1}   (pixels or notches this frame × scale, unbounded)
//   {"virtual": "LookX"}
// Key, pad-button, pad-axis (without perSecond) and virtual contributions are summed and clamped
// to [-1, 1]; mouse and perSecond contributions (scaled by the frame time) are added unclamped.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/input/InputState.h"

namespace Engine {

struct BindingSource {
  enum class Kind : std::uint8_t { Key, KeyPair, MouseButton, GamepadButton, GamepadAxis, Wheel, Mouse, Virtual };
  Kind kind = Kind::Key;
  std::uint16_t code = 0;      // key / button / axis; for Mouse: 0 X, 1 Y, 2 wheel; for Wheel: +1 up, -1 down
  std::uint16_t negative = 0;  // KeyPair: the key that gives -1
  float threshold = 0.5f;
  float deadZone = 0.0f;
  float scale = 1.0f;
  bool invert = false;
  bool perSecond = false;
  std::string virtualName;
};

struct Bindings {
  struct Entry {
    std::string name;
    std::vector<BindingSource> sources;
  };
  std::vector<Entry> actions;
  std::vector<Entry> axes;

  static constexpr std::string_view AssetName = "Input/Bindings";

  // Fills `out` from the table; false with the offending entry named in `error`.
  static bool FromJson(const nlohmann::json& json, Bindings& out, std::string& error);
};

// The per-frame values of the actions and axes. Update() once a frame after the events.
class ActionMap {
 public:
  ActionMap() = default;
  explicit ActionMap(std::shared_ptr<const Bindings> bindings);
  void SetBindings(std::shared_ptr<const Bindings> bindings);
  const Bindings* GetBindings() const { return bindings_.get(); }

  void Update(const InputState& state, float deltaTime);

  // Unknown names read as not pressed / 0.
  bool GetButton(std::string_view action) const;
  bool GetButtonDown(std::string_view action) const;
  bool GetButtonUp(std::string_view action) const;
  float GetAxis(std::string_view axis) const;
  bool HasAction(std::string_view action) const { return FindAction(action) >= 0; }
  bool HasAxis(std::string_view axis) const { return FindAxis(axis) >= 0; }

  // Code-driven controls (on-screen buttons, the look pad): a press that is released before the
  // next Update still counts as one press.
  void SetVirtualButton(std::string_view name, bool pressed);
  void SetVirtualAxis(std::string_view name, float value);
  void ClearVirtual();

 private:
  struct ActionValue {
    bool held = false, down = false, up = false;
  };
  struct Virtual {
    std::string name;
    bool held = false;
    bool pressedSinceUpdate = false;
    float axis = 0.0f;
  };
  int FindAction(std::string_view name) const;
  int FindAxis(std::string_view name) const;
  Virtual& VirtualNamed(std::string_view name);
  const Virtual* FindVirtual(std::string_view name) const;
  void EvaluateButton(const BindingSource& s, const InputState& state, bool& held, bool& pulse) const;
  void EvaluateAxis(const BindingSource& s, const InputState& state, float dt, float& bounded, float& free) const;

  std::shared_ptr<const Bindings> bindings_;
  std::vector<ActionValue> actions_;
  std::vector<float> axes_;
  std::vector<Virtual> virtuals_;
};

}  // namespace Engine
