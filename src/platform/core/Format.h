#pragma once
// Composite formatting with numbered placeholders, the form every log line and localized text of
// the game uses: "{0}/{1}", "{0:D2}" (integer, at least two digits), "{0:F1}" (fixed, one decimal),
// "{0,5}" (right-aligned in five columns, negative width aligns left), "{{" and "}}" for braces.
// A placeholder without a matching argument is kept as written, so a translated text with a wrong
// index shows itself instead of crashing.
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/EnumNames.h"

namespace Engine {

struct FormatArg {
  enum class Kind : std::uint8_t { Signed, Unsigned, Floating, Text, Boolean };
  Kind kind;
  union {
    long long s;
    unsigned long long u;
    double f;
    bool b;
  };
  std::string_view text;

  template <std::signed_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  FormatArg(T value) : kind(Kind::Signed), s(value) {}
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T value) : kind(Kind::Unsigned), u(value) {}
  template <std::floating_point T>
  FormatArg(T value) : kind(Kind::Floating), f(value) {}
  FormatArg(bool value) : kind(Kind::Boolean), b(value) {}
  FormatArg(char value) : kind(Kind::Text), s(0), text(&storage_, 1), storage_(value) {}
  FormatArg(std::string_view value) : kind(Kind::Text), s(0), text(value) {}
  FormatArg(const std::string& value) : kind(Kind::Text), s(0), text(value) {}
  FormatArg(const char* value) : kind(Kind::Text), s(0), text(value ? value : "") {}
  // Enumerations print their member name where they have one (as the game's texts expect) and
  // their number otherwise.
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E value) : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {
    if constexpr (NamedEnum<E>) {
      if (const std::string_view name = EnumName(value); !name.empty()) {
        kind = Kind::Text;
        text = name;
      }
    }
  }

  FormatArg(const FormatArg& other) : kind(other.kind), u(other.u), text(other.text), storage_(other.storage_) {
    if (other.text.data() == &other.storage_) text = std::string_view(&storage_, 1);
  }
  FormatArg& operator=(const FormatArg&) = delete;

 private:
  char storage_ = 0;
};

// Appends the formatted text to `out` (no allocation beyond the growth of `out`).
void FormatTo(std::string& out, std::string_view format, const FormatArg* args, std::size_t count);
// Writes one argument as the default text form ("True"/"False" for booleans, shortest round-trip
// for floating-point numbers).
void AppendArg(std::string& out, const FormatArg& arg, std::string_view spec = {});

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::string out;
  out.reserve(format.size() + 16 * sizeof...(Args));
  if constexpr (sizeof...(Args) == 0) {
    FormatTo(out, format, nullptr, 0);
  } else {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    FormatTo(out, format, list.data(), list.size());
  }
  return out;
}

// The default text of one value, as a placeholder without specifier shows it.
template <class T>
std::string ToText(const T& value) {
  std::string out;
  AppendArg(out, FormatArg(value));
  return out;
}

}  // namespace Engine
