/*
 * Cuts a stored record into fields and reads single fields as numbers or booleans, giving nullopt
 * for a malformed one. Split returns views into the caller's text, so that text must outlive them.
 */
#include "inventory/RecordText.h"

#include <cctype>
#include <charconv>

namespace Source::Scripts::Inventory::RecordText {

namespace {

// The casts matter because isspace is undefined for negative values, which bytes above 0x7F have
// where char is signed.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The remainder is a field even when empty, so empty text gives one empty field, not an
      // empty list.
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> ParseInt(std::string_view field) {
  field = Trim(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Both tests are needed: "12x" yields 12 but stops at the x, while too many digits are all
  // consumed yet set an out-of-range error.
  if (ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view field) {
  field = Trim(field);
  if (EqualsIgnoreCase(field, "true")) return true;
  if (EqualsIgnoreCase(field, "false")) return false;
  return std::nullopt;
}

}  // namespace Source::Scripts::Inventory::RecordText
