/*
 * Turns parsed JSON into typed values and records each fault with the path of the field, so that
 * one pass can report several mistakes. A field reader looks up members by name and remembers
 * which were asked for, and the ReadValue overloads check type and range before they write. An
 * output is left untouched when its value is refused. All of them share one error list, which is
 * joined into a single text at the end.
 */
#include "catalogue/ContentReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>

namespace Catalogue {
namespace {

constexpr std::size_t kShownFaults = 12;

std::string FormatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// NaN fails both comparisons and so counts as out of range.
bool CheckRange(double value, const std::string& path, const Bounds& b, ReadErrors& e) {
  if (value >= b.min && value <= b.max) return true;
  std::string want;
  if (std::isinf(b.max)) want = "at least " + FormatNumber(b.min);
  else if (std::isinf(b.min)) want = "at most " + FormatNumber(b.max);
  else want = "between " + FormatNumber(b.min) + " and " + FormatNumber(b.max);
  e.Add(path, FormatNumber(value) + " is out of range (must be " + want + ")");
  return false;
}

}  // namespace

void ReadErrors::Add(std::string_view path, std::string_view reason) {
  faults_.push_back((path.empty() ? std::string("(top level)") : std::string(path)) + ": " + std::string(reason));
}

std::string ReadErrors::Joined() const {
  std::string text;
  for (std::size_t i = 0; i < faults_.size() && i < kShownFaults; ++i) {
    if (i > 0) text += "; ";
    text += faults_[i];
  }
  // With 15 faults, the first 12 are shown, followed by "and 3 more".
  if (faults_.size() > kShownFaults) text += "; and " + std::to_string(faults_.size() - kShownFaults) + " more";
  return text;
}

std::string JoinPath(std::string_view path, std::string_view member) {
  if (path.empty()) return std::string(member);
  return std::string(path) + "." + std::string(member);
}

std::string IndexPath(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string DescribeJsonType(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "the integer " + value.dump();
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

bool ReadValue(const nlohmann::json& v, const std::string& path, int& out, const Bounds& b, ReadErrors& e) {
  // A number written with a fraction part, such as 3.0, is stored as a float and refused here.
  if (!v.is_number_integer()) {
    e.Add(path, "expected an integer, found " + DescribeJsonType(v));
    return false;
  }
  const bool isSigned = v.is_number_unsigned() ? false : true;
  // Unsigned values are fetched as unsigned because those above the long long range would turn
  // negative otherwise. A double holds every 32-bit int exactly, so accepted values lose nothing.
  const double value = isSigned ? static_cast<double>(v.get<long long>()) : static_cast<double>(v.get<unsigned long long>());
  // Narrows the caller's bounds to what an int can hold, which keeps the cast below in range:
  // 3000000000 is refused even under a bound of "at least 0".
  const Bounds intBounds{.min = std::max(b.min, static_cast<double>(std::numeric_limits<int>::min())),
                         .max = std::min(b.max, static_cast<double>(std::numeric_limits<int>::max()))};
  if (!CheckRange(value, path, intBounds, e)) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadValue(const nlohmann::json& v, const std::string& path, float& out, const Bounds& b, ReadErrors& e) {
  if (!v.is_number()) {
    e.Add(path, "expected a number, found " + DescribeJsonType(v));
    return false;
  }
  const double value = v.get<double>();
  // Limits the value to the finite float range, as converting a larger double to float is
  // undefined.
  const Bounds floatBounds{.min = std::max(b.min, -static_cast<double>(FLT_MAX)),
                           .max = std::min(b.max, static_cast<double>(FLT_MAX))};
  if (!CheckRange(value, path, floatBounds, e)) return false;
  out = static_cast<float>(value);
  return true;
}

bool ReadValue(const nlohmann::json& v, const std::string& path, bool& out, const Bounds&, ReadErrors& e) {
  if (!v.is_boolean()) {
    e.Add(path, "expected true or false, found " + DescribeJsonType(v));
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool ReadValue(const nlohmann::json& v, const std::string& path, std::string& out, const Bounds& b, ReadErrors& e) {
  if (!v.is_string()) {
    e.Add(path, "expected a string, found " + DescribeJsonType(v));
    return false;
  }
  const auto& text = v.get_ref<const std::string&>();
  // The size counts bytes, not characters, and minCount is the only bound used for strings.
  if (text.size() < b.minCount) {
    e.Add(path, "must not be empty");
    return false;
  }
  out = text;
  return true;
}

namespace {

template <int N, class V>
bool ReadFloats(const nlohmann::json& v, const std::string& path, V& out, const Bounds& b, ReadErrors& e) {
  // The length must match exactly; a longer list is refused, not cut.
  if (!v.is_array() || v.size() != N) {
    e.Add(path, "expected a list of " + std::to_string(N) + " numbers, found " + DescribeJsonType(v));
    return false;
  }
  V value{};
  bool ok = true;
  // The read stands before && ok so that each bad component gets its own fault. The parts go into
  // a local value, so `out` never ends up half filled.
  for (int i = 0; i < N; ++i) ok = ReadValue(v[static_cast<std::size_t>(i)], IndexPath(path, static_cast<std::size_t>(i)), value[i], b, e) && ok;
  if (ok) out = value;
  return ok;
}

}  // namespace

bool ReadValue(const nlohmann::json& v, const std::string& path, Engine::Vector2& out, const Bounds& b,
               ReadErrors& e) {
  return ReadFloats<2>(v, path, out, b, e);
}

bool ReadValue(const nlohmann::json& v, const std::string& path, Engine::Vector3& out, const Bounds& b,
               ReadErrors& e) {
  return ReadFloats<3>(v, path, out, b, e);
}

bool ReadValue(const nlohmann::json& v, const std::string& path, Engine::Vector4& out, const Bounds&,
               ReadErrors& e) {
  // The caller's bounds are ignored: each of the four components must lie in 0..1.
  return ReadFloats<4>(v, path, out, Between(0, 1), e);
}

FieldReader::FieldReader(const nlohmann::json& object, std::string path, ReadErrors& errors)
    : object_(object), path_(std::move(path)), errors_(errors), valid_(object.is_object()) {
  // A value that is not an object is reported once here; afterwards Take, Has and RejectUnknown do
  // nothing with it, which avoids a fault for each field.
  if (!valid_) errors_.Add(path_, "expected an object, found " + DescribeJsonType(object));
}

const nlohmann::json* FieldReader::Take(std::string_view name) {
  if (!valid_) return nullptr;
  // The name is recorded before the lookup, so asking for a field marks it as known whether or not
  // it is present.
  taken_.emplace_back(name);
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

bool FieldReader::Has(std::string_view name) const { return valid_ && object_.contains(name); }

// Has to run after all fields were asked for, since a member not yet taken is reported as unknown.
// Has does not record a name, so testing for a field is not enough.
void FieldReader::RejectUnknown() {
  if (!valid_) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (std::find(taken_.begin(), taken_.end(), it.key()) == taken_.end()) {
      errors_.Add(JoinPath(path_, it.key()), "unknown field");
    }
  }
}

}  // namespace Catalogue
