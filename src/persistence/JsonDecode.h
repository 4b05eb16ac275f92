#pragma once
// Strict reading of a stored object's JSON into its C++ type. The JSON library's own conversions
// cast any number to the target type, so 2.5 would read as 2 and 3.3e45 as an undefined value.
// Here a number must fit the member exactly: an integer member takes only integers within its
// range, a float member only numbers its type can hold. Anything else is a JsonDecodeError, which
// the persistent object reports as a decoding failure. Containers are read in the JSON library's
// own layout (maps with non-text keys as lists of [key, value] pairs), so stored texts keep reading
// back; other types (server records) go through their own checked conversions.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tavrin::PersistentTypes {

class JsonDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
void DecodeJson(const nlohmann::json& j, T& out);

template <class T>
void DecodeJson(const nlohmann::json& j, std::vector<T>& out) {
  if (!j.is_array()) throw JsonDecodeError("expected a list, found " + std::string(j.type_name()));
  out.clear();
  out.reserve(j.size());
  for (const nlohmann::json& item : j) DecodeJson(item, out.emplace_back());
}

template <class K, class V>
void DecodeJson(const nlohmann::json& j, std::map<K, V>& out) {
  out.clear();
  if constexpr (std::is_same_v<K, std::string>) {
    if (!j.is_object()) throw JsonDecodeError("expected an object, found " + std::string(j.type_name()));
    for (auto it = j.begin(); it != j.end(); ++it) DecodeJson(*it, out[it.key()]);
  } else {
    if (!j.is_array()) throw JsonDecodeError("expected a list of pairs, found " + std::string(j.type_name()));
    for (const nlohmann::json& pair : j) {
      if (!pair.is_array() || pair.size() != 2) throw JsonDecodeError("expected a [key, value] pair");
      K key{};
      DecodeJson(pair[0], key);
      DecodeJson(pair[1], out[key]);
    }
  }
}

template <class T>
void DecodeJson(const nlohmann::json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw JsonDecodeError("expected true or false, found " + std::string(j.type_name()));
    out = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    // Integers only: a float text (2.5, 1e3) is not an integer member's value.
    using Limits = std::numeric_limits<T>;
    bool fits = false;
    if (j.is_number_unsigned()) {
      fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(Limits::max());
    } else if (j.is_number_integer()) {
      const std::int64_t v = j.get<std::int64_t>();
      fits = v >= 0 ? static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max())
                    : std::is_signed_v<T> && v >= static_cast<std::int64_t>(Limits::min());
    } else {
      throw JsonDecodeError("expected an integer, found " + j.dump());
    }
    if (!fits) throw JsonDecodeError("integer " + j.dump() + " is out of range");
    out = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>()) : static_cast<T>(j.get<std::int64_t>());
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw JsonDecodeError("expected a number, found " + std::string(j.type_name()));
    const double v = j.get<double>();
    if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) {
      throw JsonDecodeError("number " + j.dump() + " is out of range");
    }
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw JsonDecodeError("expected text, found " + std::string(j.type_name()));
    out = j.get<std::string>();
  } else {
    try {
      j.get_to(out);
    } catch (const nlohmann::json::exception& e) {
      throw JsonDecodeError(e.what());
    }
  }
}

}  // namespace Tavrin::PersistentTypes
