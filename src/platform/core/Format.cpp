/*
 * Expands numbered placeholders into a caller's string. FormatTo scans the format once, copies
 * literal text and passes each valid placeholder to AppendArg, which picks a writer by the
 * argument's kind and the specifier's first letter. The writers only append, so column padding is
 * applied afterwards to the part just written. Digits come from std::to_chars, which keeps the
 * output independent of the locale.
 */
#include "platform/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

void AppendSigned(std::string& out, long long value, int minDigits) {
  char buffer[32];
  // Negating in unsigned arithmetic also gives the right magnitude for the smallest long long,
  // whose positive value does not fit the signed type.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  (void)ec;
  if (value < 0) out.push_back('-');
  // The sign does not count as a digit: -5 with D3 becomes -005.
  for (int pad = minDigits - static_cast<int>(end - buffer); pad > 0; --pad) out.push_back('0');
  out.append(buffer, end);
}

void AppendUnsigned(std::string& out, unsigned long long value, int minDigits, bool hex) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, hex ? 16 : 10);
  (void)ec;
  for (int pad = minDigits - static_cast<int>(end - buffer); pad > 0; --pad) out.push_back('0');
  // std::to_chars writes hex letters in lower case, so they are raised here: 255 with X4 gives
  // 00FF.
  for (char* c = buffer; c != end; ++c) out.push_back(hex && *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
}

void AppendFloating(std::string& out, double value, char style, int precision) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  char buffer[64];
  std::to_chars_result result;
  if (style == 'F') {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  } else {
    // Shortest form that reads back to the same float, as the game's engine prints values.
    const float narrow = static_cast<float>(value);
    // A value that came from a float is printed with the float's digits, so 0.1f shows as 0.1 and
    // not as 0.10000000149011612.
    if (static_cast<double>(narrow) == value) {
      result = std::to_chars(buffer, buffer + sizeof buffer, narrow);
    } else {
      result = std::to_chars(buffer, buffer + sizeof buffer, value);
    }
  }
  std::string_view text(buffer, result.ptr - buffer);
  // Negative zero loses its sign, as does -0.3 with F0, which rounds to "-0".
  if (text == "-0") text = "0";
  out.append(text);
}

// Reads the number after the specifier's letter. "F1" gives 1, while "F", "F1x" and "F41" all give
// the fallback.
int ParsePrecision(std::string_view spec, int fallback) {
  if (spec.size() <= 1) return fallback;
  int value = 0;
  auto [ptr, ec] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), value);
  if (ec != std::errc() || ptr != spec.data() + spec.size() || value < 0 || value > 40) return fallback;
  return value;
}

}  // namespace

void AppendArg(std::string& out, const FormatArg& arg, std::string_view spec) {
  // Clearing bit 0x20 maps 'd' (0x64) to 'D' (0x44), so specifiers work in either case.
  const char style = spec.empty() ? '\0' : static_cast<char>(spec[0] & ~0x20);  // upper case
  switch (arg.kind) {
    case FormatArg::Kind::Signed:
      if (style == 'F') {
        AppendFloating(out, static_cast<double>(arg.s), 'F', ParsePrecision(spec, 2));
      } else if (style == 'X' && arg.s >= 0) {
        AppendUnsigned(out, static_cast<unsigned long long>(arg.s), ParsePrecision(spec, 0), true);
      } else {
        AppendSigned(out, arg.s, style == 'D' ? ParsePrecision(spec, 0) : 0);
      }
      return;
    case FormatArg::Kind::Unsigned:
      if (style == 'F') {
        AppendFloating(out, static_cast<double>(arg.u), 'F', ParsePrecision(spec, 2));
      } else {
        AppendUnsigned(out, arg.u, style == 'D' || style == 'X' ? ParsePrecision(spec, 0) : 0, style == 'X');
      }
      return;
    case FormatArg::Kind::Floating:
      AppendFloating(out, arg.f, style == 'F' ? 'F' : 'G', ParsePrecision(spec, 2));
      return;
    case FormatArg::Kind::Boolean:
      out += arg.b ? "True" : "False";
      return;
    case FormatArg::Kind::Text:
      out.append(arg.text);
      return;
  }
}

void FormatTo(std::string& out, std::string_view format, const FormatArg* args, std::size_t count) {
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}' ) {
      if (i + 1 < format.size() && format[i + 1] == '}') ++i;
      out.push_back('}');
      ++i;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    const std::size_t close = format.find('}', i + 1);
    // Without a closing brace the rest of the format is copied as it stands.
    if (close == std::string_view::npos) {
      out.append(format.substr(i));
      return;
    }
    std::string_view body = format.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The specifier is cut off before the width is looked for: "{0,5:F1}" splits into "0,5" and
    // "F1", then into index 0 and width 5.
    if (auto colon = body.find(':'); colon != std::string_view::npos) {
      spec = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    int width = 0;
    if (auto comma = body.find(','); comma != std::string_view::npos) {
      std::string_view w = body.substr(comma + 1);
      while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
      // A width that is not a number leaves 0, which means no padding.
      std::from_chars(w.data(), w.data() + w.size(), width);
      body = body.substr(0, comma);
    }
    std::size_t index = 0;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), index);
    if (body.empty() || ec != std::errc() || ptr != body.data() + body.size() || index >= count) {
      out.append(format.substr(i, close - i + 1));  // keep unknown placeholders visible
    } else if (width == 0) {
      AppendArg(out, args[index], spec);
    } else {
      // For 42 in "{0,5}", written is 2 and wanted 5, so three spaces go in at start; "{0,-5}"
      // puts them behind. Longer text is never cut.
      const std::size_t start = out.size();
      AppendArg(out, args[index], spec);
      const std::size_t written = out.size() - start;
      const std::size_t wanted = static_cast<std::size_t>(std::abs(width));
      if (written < wanted) {
        if (width > 0) {
          out.insert(start, wanted - written, ' ');
        } else {
          out.append(wanted - written, ' ');
        }
      }
    }
    i = close + 1;
  }
}

}  // namespace Engine
