/*
 * Converts keys, mouse buttons, controller buttons and axes to names and back. Each kind has one
 * table in which a name's position is its enum value, so the same table serves both directions.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace Engine {

namespace {

// The order must match the enum exactly: "None" is 0, "A" is 1, "Z" is 26 and "Alpha0" is 27. Too
// many names fail to compile, but too few leave empty entries at the end, and a swapped pair goes
// unnoticed.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash", "Backslash",
    "BackQuote",
};
constexpr std::array<std::string_view, static_cast<std::size_t>(MouseButton::Count)> kMouseNames = {
    "Left", "Right", "Middle", "Back", "Forward"};
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> kPadButtonNames = {
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadAxis::Count)> kPadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Matches the whole name, case included, and returns its index as the enum value: "West" is third
// in the pad table and gives 2, while "west" gives nothing.
template <class E, std::size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

template <std::size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, std::size_t index) {
  // Count itself and anything above it read as "?". The views point at string literals, so callers
  // may keep them.
  return index < N ? names[index] : std::string_view("?");
}

}  // namespace

std::string_view NameOf(KeyCode key) { return Name(kKeyNames, static_cast<std::size_t>(key)); }
std::string_view NameOf(MouseButton button) { return Name(kMouseNames, static_cast<std::size_t>(button)); }
std::string_view NameOf(GamepadButton button) { return Name(kPadButtonNames, static_cast<std::size_t>(button)); }
std::string_view NameOf(GamepadAxis axis) { return Name(kPadAxisNames, static_cast<std::size_t>(axis)); }

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  auto key = Parse<KeyCode>(kKeyNames, name);
  // "None" is refused although it is in the table, so NameOf(KeyCode::None) does not parse back.
  // An unknown name is already empty, compares unequal here and is returned as it is.
  if (key == KeyCode::None) return std::nullopt;
  return key;
}
// Index 0 is a real control in this table and the two pad tables, so no entry needs refusing.
std::optional<MouseButton> ParseMouseButton(std::string_view name) { return Parse<MouseButton>(kMouseNames, name); }
std::optional<GamepadButton> ParseGamepadButton(std::string_view name) {
  return Parse<GamepadButton>(kPadButtonNames, name);
}
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) { return Parse<GamepadAxis>(kPadAxisNames, name); }

}  // namespace Engine
