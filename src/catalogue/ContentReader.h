#pragma once
// Reading authored JSON assets member by member. Every record states which members it has, which
// are required and what range a value may take; a member the record does not know, a value of the
// wrong type or out of range, and a missing required member are faults. Faults are collected with
// the full path of the field ("allWeapons[3].upgrades[1].Damage: …") so that a broken file names
// what to fix; the reader never throws.
//
// A record type opts in with a function found by argument-dependent lookup:
//   void ReadFields(Catalogue::FieldReader& r, MyRecord& out);
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace Catalogue {

class ReadErrors {
 public:
  void Add(std::string_view path, std::string_view reason);
  bool Empty() const { return faults_.empty(); }
  const std::vector<std::string>& Faults() const { return faults_; }
  // The faults joined by "; " (the first dozen, then how many more).
  std::string Joined() const;

 private:
  std::vector<std::string> faults_;
};

// Allowed range of a number (inclusive) and, for a list, of its length. A list of numbers applies
// `min`/`max` to every element.
struct Bounds {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  std::size_t minCount = 0;
  std::size_t maxCount = std::numeric_limits<std::size_t>::max();
};

inline Bounds AtLeast(double min) { return Bounds{.min = min}; }
inline Bounds Between(double min, double max) { return Bounds{.min = min, .max = max}; }
inline Bounds NonEmpty() { return Bounds{.minCount = 1}; }

class FieldReader;

template <class T>
concept Record = requires(FieldReader& r, T& t) { ReadFields(r, t); };

std::string JoinPath(std::string_view path, std::string_view member);
std::string IndexPath(std::string_view path, std::size_t index);
std::string DescribeJsonType(const nlohmann::json& value);

bool ReadValue(const nlohmann::json& v, const std::string& path, int& out, const Bounds& b, ReadErrors& e);
bool ReadValue(const nlohmann::json& v, const std::string& path, float& out, const Bounds& b, ReadErrors& e);
bool ReadValue(const nlohmann::json& v, const std::string& path, bool& out, const Bounds& b, ReadErrors& e);
bool ReadValue(const nlohmann::json& v, const std::string& path, std::string& out, const Bounds& b, ReadErrors& e);
// [x, y]
bool ReadValue(const nlohmann::json& v, const std::string& path, Engine::Vector2& out, const Bounds& b,
               ReadErrors& e);
// [x, y, z]
bool ReadValue(const nlohmann::json& v, const std::string& path, Engine::Vector3& out, const Bounds& b,
               ReadErrors& e);
// A colour as [r, g, b, a], each 0–1.
bool ReadValue(const nlohmann::json& v, const std::string& path, Engine::Vector4& out, const Bounds& b,
               ReadErrors& e);

// An enumeration by member name ("Machinegun") or by the number of a defined member (1).
template <Engine::NamedEnum E>
bool ReadValue(const nlohmann::json& v, const std::string& path, E& out, const Bounds&, ReadErrors& e) {
  using U = std::underlying_type_t<E>;
  if (v.is_string()) {
    if (auto member = Engine::EnumFromName<E>(v.get_ref<const std::string&>())) {
      out = *member;
      return true;
    }
  } else if (v.is_number_integer()) {
    const auto number = v.get<long long>();
    if (number >= std::numeric_limits<U>::min() && number <= std::numeric_limits<U>::max() &&
        Engine::IsDefinedEnum(static_cast<E>(number))) {
      out = static_cast<E>(number);
      return true;
    }
  }
  std::string expected;
  for (const auto& [member, name] : Engine::EnumMembers<E>::list) {
    expected += expected.empty() ? "" : ", ";
    expected += name;
  }
  e.Add(path, (v.is_string() || v.is_number_integer() ? "unknown value " + v.dump() : "expected a name, found " +
                                                                                           DescribeJsonType(v)) +
                  " (one of " + expected + ")");
  return false;
}

template <class T>
bool ReadValue(const nlohmann::json& v, const std::string& path, std::vector<T>& out, const Bounds& b,
               ReadErrors& e);

template <Record T>
bool ReadValue(const nlohmann::json& v, const std::string& path, T& out, const Bounds& b, ReadErrors& e);

// Reads the members of one JSON object into a record.
class FieldReader {
 public:
  // A value that is not an object is one fault, and every later read on this reader is skipped.
  FieldReader(const nlohmann::json& object, std::string path, ReadErrors& errors);

  // Reads `name` into `out` when present; when absent, `out` keeps its default.
  template <class T>
  bool Optional(std::string_view name, T& out, const Bounds& bounds = {}) {
    const nlohmann::json* member = Take(name);
    return member ? ReadValue(*member, JoinPath(path_, name), out, bounds, errors_) : false;
  }
  // Like Optional, but an absent member is a fault.
  template <class T>
  bool Required(std::string_view name, T& out, const Bounds& bounds = {}) {
    const nlohmann::json* member = Take(name);
    if (!member) {
      if (valid_) errors_.Add(JoinPath(path_, name), "required field is missing");
      return false;
    }
    return ReadValue(*member, JoinPath(path_, name), out, bounds, errors_);
  }
  // Accepts `name` without reading it (a member kept for authoring tools only).
  void Ignore(std::string_view name) { Take(name); }
  bool Has(std::string_view name) const;

  // A fault for every member no call above named (usually a misspelt field).
  void RejectUnknown();
  // A fault at `member` of this object that the record's own rules found (a cross-field rule).
  void Fail(std::string_view member, std::string_view reason) { errors_.Add(JoinPath(path_, member), reason); }

  const std::string& Path() const { return path_; }
  ReadErrors& Errors() { return errors_; }

 private:
  const nlohmann::json* Take(std::string_view name);

  const nlohmann::json& object_;
  std::string path_;
  ReadErrors& errors_;
  bool valid_;
  std::vector<std::string> taken_;
};

template <class T>
bool ReadValue(const nlohmann::json& v, const std::string& path, std::vector<T>& out, const Bounds& b,
               ReadErrors& e) {
  if (!v.is_array()) {
    e.Add(path, "expected a list, found " + DescribeJsonType(v));
    return false;
  }
  if (v.size() < b.minCount || v.size() > b.maxCount) {
    std::string want = b.maxCount == std::numeric_limits<std::size_t>::max()
                           ? "at least " + std::to_string(b.minCount)
                           : std::to_string(b.minCount) + " to " + std::to_string(b.maxCount);
    e.Add(path, "has " + std::to_string(v.size()) + " entries, needs " + want);
    return false;
  }
  // Element ranges apply to lists of numbers; a list of records checks its own fields.
  const Bounds elementBounds{.min = b.min, .max = b.max};
  std::vector<T> items;
  items.reserve(v.size());
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    T item{};
    ok = ReadValue(v[i], IndexPath(path, i), item, elementBounds, e) && ok;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return ok;
}

template <Record T>
bool ReadValue(const nlohmann::json& v, const std::string& path, T& out, const Bounds&, ReadErrors& e) {
  if (!v.is_object()) {
    e.Add(path, "expected an object, found " + DescribeJsonType(v));
    return false;
  }
  const std::size_t before = e.Faults().size();
  FieldReader reader(v, path, e);
  ReadFields(reader, out);
  reader.RejectUnknown();
  return e.Faults().size() == before;
}

// Reads a whole asset (an object at the top) into `out`. False with `error` listing the faults.
template <Record T>
bool ReadAsset(const nlohmann::json& json, T& out, std::string& error) {
  ReadErrors errors;
  T value{};
  ReadValue(json, "", value, Bounds{}, errors);
  if (!errors.Empty()) {
    error = errors.Joined();
    return false;
  }
  out = std::move(value);
  return true;
}

}  // namespace Catalogue
