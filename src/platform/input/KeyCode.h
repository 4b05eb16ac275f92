#pragma once
// Device-independent codes for keys, mouse buttons and game-controller controls. Names follow the
// usual engine spelling ("W", "Alpha1", "LeftShift", "Escape") and are what the bindings table uses.
// The Android back key arrives as Escape.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

enum class KeyCode : std::uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
  Count
};

enum class MouseButton : std::uint8_t { Left, Right, Middle, Back, Forward, Count };

// Positions on the controller, not labels: South is A on an Xbox pad, cross on a PlayStation pad.
enum class GamepadButton : std::uint8_t {
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};

// Sticks in [-1, 1] with +X right and +Y up; triggers in [0, 1].
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

std::string_view NameOf(KeyCode key);
std::string_view NameOf(MouseButton button);
std::string_view NameOf(GamepadButton button);
std::string_view NameOf(GamepadAxis axis);
std::optional<KeyCode> ParseKeyCode(std::string_view name);
std::optional<MouseButton> ParseMouseButton(std::string_view name);
std::optional<GamepadButton> ParseGamepadButton(std::string_view name);
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

}  // namespace Engine
