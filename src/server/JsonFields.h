/*
 * Converts records to and from JSON by walking the member list that each record gives in its
 * Fields() template. ReadJson passes every listed member to Read, which finds it in the object and
 * hands it to the ReadValue overload for its type; lists, maps, optionals and nested records
 * recurse from there. ToJson walks the same list through WriteValue. A RecordError thrown at any
 * depth leaves the outermost ReadJson, and the adl_serializer at the end turns it into nlohmann's
 * own exception type.
 */
#pragma once
// Reading server records from JSON: members are matched ignoring letter case, absent or null
// members keep the record's value, unknown members are ignored, enumerations come as numbers or
// member names. A member of the wrong type makes the whole record unreadable (RecordError).
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Json.h"

namespace Dal::Json {

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Tells records apart from plain values by their two conversion methods; deriving from JsonRecord
// supplies both.
template <class T>
concept Record = requires(T& r, const nlohmann::json& j) {
  r.ReadJson(j);
  { r.ToJson() } -> std::same_as<nlohmann::json>;
};

// Declared ahead of the container overloads, because they call it for elements such as
// std::int16_t, for which argument-dependent lookup would not search this namespace.
template <class T>
void ReadValue(const nlohmann::json& j, std::string_view name, T& out);

// Replaces the old contents instead of appending. Null is skipped only for whole members, so a
// null inside a list of numbers, as in [3, null], throws.
template <class T>
void ReadValue(const nlohmann::json& j, std::string_view name, std::vector<T>& out) {
  if (!j.is_array()) throw RecordError(std::string(name) + " is not a list");
  out.clear();
  out.reserve(j.size());
  for (const auto& item : j) {
    T value{};
    // Elements have no name of their own, so an error names the member that holds the list.
    ReadValue(item, name, value);
    out.push_back(std::move(value));
  }
}

template <class T>
void ReadValue(const nlohmann::json& j, std::string_view name, std::map<std::string, T>& out) {
  if (!j.is_object()) throw RecordError(std::string(name) + " is not an object");
  out.clear();
  // operator[] creates a default value under the key, which ReadValue then fills in place.
  for (auto it = j.begin(); it != j.end(); ++it) ReadValue(*it, name, out[it.key()]);
}

// Stands after the list and map overloads so that an optional list, such as
// ListItemResponse::Items, finds the right one. The value is built in a local first, so a failed
// read leaves the optional as it was.
template <class T>
void ReadValue(const nlohmann::json& j, std::string_view name, std::optional<T>& out) {
  T value{};
  ReadValue(j, name, value);
  out = std::move(value);
}

template <class T>
void ReadValue(const nlohmann::json& j, std::string_view name, T& out) {
  // bool has to be tested before the integral branch, since std::is_integral_v<bool> is true as
  // well.
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw RecordError(std::string(name) + " is not a boolean");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_number_integer()) {
      // A number is taken without checking that a member has it, so a value without a name here
      // does not fail the record; a text that names no member does.
      out = static_cast<T>(j.get<std::int64_t>());
    } else if (j.is_string()) {
      const auto parsed = Engine::ParseEnum<T>(j.get<std::string>());
      if (!parsed) throw RecordError(std::string(name) + " is no member: " + j.get<std::string>());
      out = *parsed;
    } else {
      throw RecordError(std::string(name) + " is not an enumeration value");
    }
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) throw RecordError(std::string(name) + " is not an integer");
    // Read as signed, an unsigned number past the signed range would wrap into range.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw RecordError(std::string(name) + " is out of range");
    }
    const std::int64_t v = j.get<std::int64_t>();
    // Checked before narrowing: for a std::int16_t member 32767 passes and 32768 throws, where a
    // bare cast would give -32768.
    if (v < std::numeric_limits<T>::min() || v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      throw RecordError(std::string(name) + " is out of range");
    }
    out = static_cast<T>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw RecordError(std::string(name) + " is not a number");
    out = j.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw RecordError(std::string(name) + " is not text");
    out = j.get<std::string>();
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    if (!j.is_string()) throw RecordError(std::string(name) + " is not a date");
    std::string text = j.get<std::string>();
    // "2024-05-06T07:08:09Z" has 20 characters and is cut to the first 19;
    // "2024-05-06T07:08:09.123Z" has 24 with a dot at index 19 and keeps 23, milliseconds
    // included.
    if (text.size() > 19) text = text.substr(0, text.size() > 23 && text[19] == '.' ? 23 : 19);  // drop zone
    const auto parsed = Engine::DateTime::Parse(text, Engine::DateTimeKind::Utc);
    if (!parsed) throw RecordError(std::string(name) + " is not an ISO 8601 date: " + j.get<std::string>());
    out = *parsed;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    // Raw JSON is copied as it stands, so its shape is left for the user of the member to check.
    out = j;
  } else {
    static_assert(Record<T>, "unsupported member type");
    if (!j.is_object()) throw RecordError(std::string(name) + " is not an object");
    out.ReadJson(j);
  }
}

// Reads the member `name` (any letter case) into `out` when it is present and not null.
template <class T>
void Read(const nlohmann::json& object, std::string_view name, T& out) {
  const nlohmann::json* member = Engine::Json::FindMember(object, name);
  if (member && !member->is_null()) ReadValue(*member, name, out);
}

// The counterpart of ReadValue: enumerations go out as numbers, not as names.
template <class T>
nlohmann::json WriteValue(const T& value) {
  if constexpr (Record<T>) {
    return value.ToJson();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::int64_t>(value);
  } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
    std::string text = value.ToString();
    // Index 10 is the character right after a ten-character date such as 2024-05-06, where ISO
    // 8601 puts a T.
    text[10] = 'T';
    return text;
  } else {
    return value;
  }
}

template <class T>
nlohmann::json WriteValue(const std::vector<T>& values) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& v : values) list.push_back(WriteValue(v));
  return list;
}

// An empty optional is written as null, which Read skips, so it comes back empty in a new record.
template <class T>
nlohmann::json WriteValue(const std::optional<T>& value) {
  return value ? WriteValue(*value) : nlohmann::json(nullptr);
}

// D passes itself as the argument and provides Fields(visitor), which calls the visitor with a
// JSON name and a reference for each member. The base then reaches the members through a static
// cast, with no virtual call.
template <class D>
struct JsonRecord {
  void ReadJson(const nlohmann::json& j) {
    if (!j.is_object()) throw RecordError("the answer is not a JSON object");
    // Members are filled in list order. If one throws, those before it are already changed, so a
    // record whose reading failed is only partly filled.
    static_cast<D*>(this)->Fields([&](std::string_view name, auto& field) { Read(j, name, field); });
  }
  nlohmann::json ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    // Writing only reads the fields; the visitor interface is shared with reading.
    const_cast<D*>(static_cast<const D*>(this))->Fields(
        [&](std::string_view name, auto& field) { out[std::string(name)] = WriteValue(field); });
    return out;
  }
};

}  // namespace Dal::Json

// Records convert through nlohmann's own functions too, so they can be stored as persistent objects.
namespace nlohmann {
// Lets calls such as j.get<GameInfo>() work for each type that meets the Record concept.
template <Dal::Json::Record T>
struct adl_serializer<T> {
  static void to_json(json& j, const T& value) { j = value.ToJson(); }
  static void from_json(const json& j, T& value) {
    try {
      value.ReadJson(j);
    } catch (const Dal::Json::RecordError& e) {
      // Callers going through nlohmann then need to handle only its exceptions; 302 is the id that
      // library uses for a value of the wrong type.
      throw json::type_error::create(302, e.what(), &j);
    }
  }
};
}  // namespace nlohmann
