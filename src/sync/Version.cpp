/*
 * Parses dotted version texts strictly and orders them numerically, part by part.
 */
#include "sync/Version.h"

#include <algorithm>
#include <charconv>

namespace Tavrin::Sync {

std::optional<DottedVersion> DottedVersion::Parse(std::string_view text) {
  DottedVersion version;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    // Rejects "", "1." and "1..2". Nine digits at most, so 999999999 is the largest part and fits
    // a long long; with the digit check below, from_chars cannot fail and its result needs no
    // test.
    if (part.empty() || part.size() > 9) return std::nullopt;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    long long value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    version.components_.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (version.components_.size() < 2 || version.components_.size() > 4) return std::nullopt;
  return version;
}

// Parts compare as numbers, not as text: 1.10 is above 1.9, and "1.04" equals "1.4".
std::strong_ordering DottedVersion::operator<=>(const DottedVersion& other) const {
  const std::size_t count = std::max(components_.size(), other.components_.size());
  for (std::size_t i = 0; i < count; ++i) {
    // An absent component reads as -1, below every present one.
    const long long a = i < components_.size() ? components_[i] : -1;
    const long long b = i < other.components_.size() ? other.components_[i] : -1;
    if (a != b) return a <=> b;
  }
  return std::strong_ordering::equal;
}

}  // namespace Tavrin::Sync
