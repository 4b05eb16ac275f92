/*
 * Turns typed text into a PrefValue, and stored text into one printable line. ParsePrefValue picks
 * the parser by kind, and the numeric parsers accept a result only when the whole text was
 * consumed. Their error messages quote the input through EscapePrefText, so control bytes in it
 * cannot break the line.
 */
#include "platform/prefs/PrefsText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Format.h"

namespace Engine {

namespace {

std::optional<PrefValue> ParseInt(std::string_view text, std::string& error) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and still reports success: "12abc" gives
  // 12 with `end` at the 'a', so it is rejected here. A leading space or '+' fails outright.
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return PrefValue::Int(value);
  error = Format("\"{0}\" is not an int (a whole number from {1} to {2})", EscapePrefText(text),
                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return std::nullopt;
}

std::optional<PrefValue> ParseFloat(std::string_view text, std::string& error) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports values too large for a float as out of range; too small ones round to a
  // denormal or zero, as a float written by the game would.
  if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return PrefValue::Float(value);
  error = Format("\"{0}\" is not a float (a number such as 0.75 or 1e-3 within the range of a 32-bit float)",
                 EscapePrefText(text));
  return std::nullopt;
}

}  // namespace

std::optional<PrefValue> ParsePrefValue(PrefKind kind, std::string_view text, std::string& error) {
  switch (kind) {
    case PrefKind::Int: return ParseInt(text, error);
    case PrefKind::Float: return ParseFloat(text, error);
    case PrefKind::String: return PrefValue::String(std::string(text));
  }
  error = "unknown kind";
  return std::nullopt;
}

std::string EscapePrefText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and count
    // as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          // High nibble first: 0x1b becomes \x1b.
          out += kHex[byte >> 4];
          out += kHex[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace Engine
