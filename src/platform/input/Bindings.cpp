/*
 * Reads button and axis bindings from JSON and turns raw input into named action and axis values
 * on each Update. FromJson checks each source as it parses and stops at the first error. ActionMap
 * keeps one result slot per action and per axis, at the same index as in the shared bindings, so
 * SetBindings must resize the results together with the table. Virtual controls are written
 * between updates by the setters and read during Update, which ends by clearing their press latch.
 * The getters search by name and return what the last Update stored, or false or zero for an
 * unknown name.
 */
#include "platform/input/Bindings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

using Kind = BindingSource::Kind;
using nlohmann::json;

// A missing key or a value of the wrong type gives the fallback, so a mistyped optional setting is
// not reported as an error.
float Number(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
bool Flag(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Writes out only on success; a value that is not a string and a name the parser rejects both
// return false.
template <class E>
bool ParseName(const json& value, std::optional<E> (*parse)(std::string_view), E& out) {
  if (!value.is_string()) return false;
  auto parsed = parse(value.get<std::string>());
  if (!parsed) return false;
  out = *parsed;
  return true;
}

// Fills s from one JSON object. The first key found in the order of the tests below decides the
// kind, so an object with both "key" and "mouse" is read as a key. why is set whenever this
// returns false.
bool ParseSource(const json& j, bool forAxis, BindingSource& s, std::string& why) {
  if (!j.is_object()) {
    why = "a source must be an object";
    return false;
  }
  s.threshold = Number(j, "threshold", 0.5f);
  // The upper bound of 0.95 keeps the divisor in ApplyDeadZone well away from zero.
  s.deadZone = std::clamp(Number(j, "deadZone", 0.0f), 0.0f, 0.95f);
  s.scale = Number(j, "scale", 1.0f);
  s.invert = Flag(j, "invert");
  s.perSecond = Flag(j, "perSecond");
  if (auto it = j.find("key"); it != j.end()) {
    KeyCode key;
    if (!ParseName(*it, &ParseKeyCode, key)) return why = "unknown key " + it->dump(), false;
    s.kind = Kind::Key;
    s.code = static_cast<std::uint16_t>(key);
  } else if (auto it = j.find("keys"); it != j.end()) {
    KeyCode plus, minus;
    if (!it->is_array() || it->size() != 2 || !ParseName((*it)[0], &ParseKeyCode, plus) ||
        !ParseName((*it)[1], &ParseKeyCode, minus)) {
      return why = "\"keys\" must name two keys: " + it->dump(), false;
    }
    s.kind = Kind::KeyPair;
    s.code = static_cast<std::uint16_t>(plus);
    s.negative = static_cast<std::uint16_t>(minus);
  } else if (auto it = j.find("mouseButton"); it != j.end()) {
    MouseButton b;
    if (!ParseName(*it, &ParseMouseButton, b)) return why = "unknown mouse button " + it->dump(), false;
    s.kind = Kind::MouseButton;
    s.code = static_cast<std::uint16_t>(b);
  } else if (auto it = j.find("gamepadButton"); it != j.end()) {
    GamepadButton b;
    if (!ParseName(*it, &ParseGamepadButton, b)) return why = "unknown gamepad button " + it->dump(), false;
    s.kind = Kind::GamepadButton;
    s.code = static_cast<std::uint16_t>(b);
  } else if (auto it = j.find("gamepadAxis"); it != j.end()) {
    GamepadAxis a;
    if (!ParseName(*it, &ParseGamepadAxis, a)) return why = "unknown gamepad axis " + it->dump(), false;
    s.kind = Kind::GamepadAxis;
    s.code = static_cast<std::uint16_t>(a);
  } else if (auto it = j.find("wheel"); it != j.end()) {
    if (*it != "Up" && *it != "Down") return why = "\"wheel\" must be \"Up\" or \"Down\"", false;
    s.kind = Kind::Wheel;
    s.code = *it == "Up" ? 1 : 0;
  } else if (auto it = j.find("mouse"); it != j.end()) {
    if (*it != "X" && *it != "Y" && *it != "Wheel") return why = "\"mouse\" must be \"X\", \"Y\" or \"Wheel\"", false;
    s.kind = Kind::Mouse;
    s.code = *it == "X" ? 0 : *it == "Y" ? 1 : 2;
  } else if (auto it = j.find("virtual"); it != j.end() && it->is_string()) {
    s.kind = Kind::Virtual;
    s.virtualName = it->get<std::string>();
  } else {
    why = "unknown source " + j.dump();
    return false;
  }
  const bool axisOnly = s.kind == Kind::KeyPair || s.kind == Kind::Mouse;
  const bool actionOnly = s.kind == Kind::Key || s.kind == Kind::MouseButton || s.kind == Kind::GamepadButton ||
                          s.kind == Kind::Wheel;
  // Gamepad axes and virtual controls are in neither group, so they can drive both actions and
  // axes.
  if (forAxis ? actionOnly : axisOnly) {
    why = std::string("source not usable for an ") + (forAxis ? "axis: " : "action: ") + j.dump();
    return false;
  }
  return true;
}

// A missing section is valid and adds nothing. An entry is appended only once all its sources have
// parsed.
bool ParseEntries(const json& table, const char* section, bool forAxis, std::vector<Bindings::Entry>& out,
                  std::string& error) {
  auto it = table.find(section);
  if (it == table.end()) return true;
  if (!it->is_object()) {
    error = std::string("\"") + section + "\" must be an object";
    return false;
  }
  for (const auto& [name, sources] : it->items()) {
    Bindings::Entry entry{name, {}};
    if (!sources.is_array()) {
      error = std::string(section) + "." + name + ": must be a list of sources";
      return false;
    }
    for (const json& source : sources) {
      BindingSource s;
      std::string why;
      if (!ParseSource(source, forAxis, s, why)) {
        error = std::string(section) + "." + name + ": " + why;
        return false;
      }
      entry.sources.push_back(std::move(s));
    }
    out.push_back(std::move(entry));
  }
  return true;
}

// Rescales what lies beyond the dead zone, so the output starts from 0 at its edge and still
// reaches 1. With a dead zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and -0.6 becomes -0.5.
float ApplyDeadZone(float v, float deadZone) {
  const float a = std::fabs(v);
  if (a <= deadZone) return 0.0f;
  return std::copysign((a - deadZone) / (1.0f - deadZone), v);
}

}  // namespace

bool Bindings::FromJson(const json& j, Bindings& out, std::string& error) {
  if (!j.is_object()) {
    error = "the bindings table must be an object";
    return false;
  }
  // Clears earlier contents before parsing; after a later error, out keeps the entries read so
  // far, so use it only when this returns true.
  out = Bindings{};
  return ParseEntries(j, "actions", false, out.actions, error) && ParseEntries(j, "axes", true, out.axes, error);
}

ActionMap::ActionMap(std::shared_ptr<const Bindings> bindings) { SetBindings(std::move(bindings)); }

void ActionMap::SetBindings(std::shared_ptr<const Bindings> bindings) {
  bindings_ = std::move(bindings);
  // Refilling with neutral values means nothing held under the old bindings carries over. Null
  // bindings give empty lists.
  actions_.assign(bindings_ ? bindings_->actions.size() : 0, ActionValue{});
  axes_.assign(bindings_ ? bindings_->axes.size() : 0, 0.0f);
}

int ActionMap::FindAction(std::string_view name) const {
  if (!bindings_) return -1;
  for (std::size_t i = 0; i < bindings_->actions.size(); ++i) {
    if (bindings_->actions[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int ActionMap::FindAxis(std::string_view name) const {
  if (!bindings_) return -1;
  for (std::size_t i = 0; i < bindings_->axes.size(); ++i) {
    if (bindings_->axes[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const ActionMap::Virtual* ActionMap::FindVirtual(std::string_view name) const {
  for (const Virtual& v : virtuals_) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

// Adds the name on first use. push_back may move the existing entries, so a returned reference is
// good only until the next new name.
ActionMap::Virtual& ActionMap::VirtualNamed(std::string_view name) {
  for (Virtual& v : virtuals_) {
    if (v.name == name) return v;
  }
  virtuals_.push_back(Virtual{std::string(name)});
  return virtuals_.back();
}

void ActionMap::SetVirtualButton(std::string_view name, bool pressed) {
  Virtual& v = VirtualNamed(name);
  // Latches the press, so a tap pressed and released between two updates is still seen. Repeating
  // pressed while already held adds no new press.
  if (pressed && !v.held) v.pressedSinceUpdate = true;
  v.held = pressed;
}

void ActionMap::SetVirtualAxis(std::string_view name, float value) {
  // A NaN here would pass through the clamp in Update and spoil the whole axis sum.
  VirtualNamed(name).axis = std::isfinite(value) ? value : 0.0f;
}

void ActionMap::ClearVirtual() {
  for (Virtual& v : virtuals_) {
    v.held = v.pressedSinceUpdate = false;
    v.axis = 0.0f;
  }
}

// Merges one source into an action's state. held is the level now, and pulse marks a press that
// may already be over. Both are only ORed into, so the order of sources does not matter.
void ActionMap::EvaluateButton(const BindingSource& s, const InputState& state, bool& held, bool& pulse) const {
  switch (s.kind) {
    case Kind::Key:
      held |= state.GetKey(static_cast<KeyCode>(s.code));
      pulse |= state.GetKeyDown(static_cast<KeyCode>(s.code));
      break;
    case Kind::MouseButton:
      held |= state.GetMouseButton(static_cast<MouseButton>(s.code));
      pulse |= state.GetMouseButtonDown(static_cast<MouseButton>(s.code));
      break;
    case Kind::GamepadButton:
      held |= state.GetGamepadButton(static_cast<GamepadButton>(s.code));
      pulse |= state.GetGamepadButtonDown(static_cast<GamepadButton>(s.code));
      break;
    case Kind::GamepadAxis: {
      const float v = state.GetGamepadAxis(static_cast<GamepadAxis>(s.code)) * (s.invert ? -1.0f : 1.0f);
      // The sign of the threshold picks the direction: 0.5 holds at 0.5 and above, -0.5 at -0.5
      // and below. No pulse is needed, as Update derives the press from the change in held.
      held |= s.threshold >= 0.0f ? v >= s.threshold : v <= s.threshold;
      break;
    }
    // Scrolling has no held state, so it only pulses and the action goes down and up within one
    // update.
    case Kind::Wheel: pulse |= s.code == 1 ? state.MouseScroll() > 0.0f : state.MouseScroll() < 0.0f; break;
    case Kind::Virtual:
      if (const Virtual* v = FindVirtual(s.virtualName)) {
        held |= v->held;
        pulse |= v->pressedSinceUpdate;
      }
      break;
    default: break;
  }
}

// Adds one source to one of two sums: bounded, which Update clamps to -1..1, and free, which it
// leaves unclamped.
void ActionMap::EvaluateAxis(const BindingSource& s, const InputState& state, float dt, float& bounded,
                             float& free) const {
  const float sign = s.invert ? -1.0f : 1.0f;
  switch (s.kind) {
    case Kind::KeyPair:
      bounded += sign * s.scale *
                 ((state.GetKey(static_cast<KeyCode>(s.code)) ? 1.0f : 0.0f) -
                  (state.GetKey(static_cast<KeyCode>(s.negative)) ? 1.0f : 0.0f));
      break;
    case Kind::GamepadAxis: {
      const float v = ApplyDeadZone(state.GetGamepadAxis(static_cast<GamepadAxis>(s.code)), s.deadZone) * sign * s.scale;
      // perSecond treats the value as a rate: full tilt with scale 120 and a dt of 0.02 adds 2.4
      // to free.
      if (s.perSecond) free += v * dt; else bounded += v;
      break;
    }
    case Kind::Mouse: {
      const float v = s.code == 0 ? state.MouseDelta().x : s.code == 1 ? state.MouseDelta().y : state.MouseScroll();
      free += v * s.scale * sign;
      break;
    }
    case Kind::Virtual:
      if (const Virtual* v = FindVirtual(s.virtualName)) {
        if (s.perSecond) free += v->axis * s.scale * sign * dt; else bounded += v->axis * s.scale * sign;
      }
      break;
    default: break;
  }
}

void ActionMap::Update(const InputState& state, float deltaTime) {
  if (!bindings_) return;
  for (std::size_t i = 0; i < bindings_->actions.size(); ++i) {
    bool held = false, pulse = false;
    for (const BindingSource& s : bindings_->actions[i].sources) EvaluateButton(s, state, held, pulse);
    ActionValue& a = actions_[i];
    const bool wasHeld = a.held;
    // Several sources share one held state, so pressing a second key while the first is down gives
    // no new down. A tap that is already over has held false and pulse true, which sets down and
    // up in the same update.
    a.down = !wasHeld && (held || pulse);
    a.up = (wasHeld && !held) || (!wasHeld && !held && pulse);
    a.held = held;
  }
  for (std::size_t i = 0; i < bindings_->axes.size(); ++i) {
    float bounded = 0.0f, free = 0.0f;
    for (const BindingSource& s : bindings_->axes[i].sources) EvaluateAxis(s, state, deltaTime, bounded, free);
    // Only the bounded part is clamped: two sources at 0.8 sum to 1.6 and become 1, and a free
    // amount of 2.4 then gives 3.4.
    axes_[i] = std::clamp(bounded, -1.0f, 1.0f) + free;
  }
  // Cleared only after all actions are evaluated, because several can share one virtual button.
  // Without bindings Update returns earlier and the latch stays set.
  for (Virtual& v : virtuals_) v.pressedSinceUpdate = false;
}

// The name is looked up in the current bindings on each call, so callers hold no index that
// SetBindings could make stale.
bool ActionMap::GetButton(std::string_view action) const {
  const int i = FindAction(action);
  return i >= 0 && actions_[static_cast<std::size_t>(i)].held;
}
bool ActionMap::GetButtonDown(std::string_view action) const {
  const int i = FindAction(action);
  return i >= 0 && actions_[static_cast<std::size_t>(i)].down;
}
bool ActionMap::GetButtonUp(std::string_view action) const {
  const int i = FindAction(action);
  return i >= 0 && actions_[static_cast<std::size_t>(i)].up;
}
float ActionMap::GetAxis(std::string_view axis) const {
  const int i = FindAxis(axis);
  return i >= 0 ? axes_[static_cast<std::size_t>(i)] : 0.0f;
}

}  // namespace Engine
