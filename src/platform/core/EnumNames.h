#pragma once
// Member names of enumerations, for the places where the game writes or reads an enumeration as
// text (stored values, server answers, resource names). An enumeration opts in by specialising
// EnumMembers:
//
//   template <> struct Engine::EnumMembers<Store> {
//     static constexpr std::pair<Store, std::string_view> list[] = {{Store::Unknown, "Unknown"}, …};
//   };
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

template <class E>
struct EnumMembers;  // specialise with `static constexpr std::pair<E, std::string_view> list[]`

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumMembers<E>::list; };

// The member's name, or empty for a value that is no member.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [member, name] : EnumMembers<E>::list) {
    if (member == value) return name;
  }
  return {};
}

// A member by exact, case-sensitive name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [member, memberName] : EnumMembers<E>::list) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsDefinedEnum(E value) {
  return !EnumName(value).empty();
}

// Enumeration parsing as the stored texts need it: a decimal number (any value, defined or not,
// as the underlying type allows) or a member name.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  using U = std::underlying_type_t<E>;
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (!digits.empty() && ((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '-')) {
    U value{};
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc() && ptr == digits.data() + digits.size()) return static_cast<E>(value);
    return std::nullopt;
  }
  return EnumFromName<E>(text);
}

}  // namespace Engine
