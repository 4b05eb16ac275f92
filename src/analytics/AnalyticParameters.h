#pragma once
// An analytics event's parameters: string keys to string values, in insertion order, and how each
// kind of value becomes text.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"

namespace Tavrin::Analytics {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Decimal for integers, "True"/"False" for flags, the member name of an enumeration (its decimal
// number when the value has no member), strings unchanged.
inline std::string ParameterText(bool value) { return value ? "True" : "False"; }
inline std::string ParameterText(std::string_view value) { return std::string(value); }
inline std::string ParameterText(const char* value) { return std::string(value); }
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string ParameterText(T value) {
  return Engine::Format("{0}", value);
}
template <Engine::NamedEnum E>
std::string ParameterText(E value) {
  const std::string_view name = Engine::EnumName(value);
  if (!name.empty()) return std::string(name);
  return Engine::Format("{0}", static_cast<std::underlying_type_t<E>>(value));
}

// The parameters as one JSON object, keys and values as JSON strings, in their order.
std::string ParametersJson(const EventParameters& values);

}  // namespace Tavrin::Analytics
