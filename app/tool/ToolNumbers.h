#pragma once
// Whole numbers on the tool's command lines.
#include <charconv>
#include <string>
#include <system_error>

namespace Tool {

// A whole number that is all of `text`.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace Tool
