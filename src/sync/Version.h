#pragma once
// Dotted version numbers ("1.4", "1.4.0", "2.0.1.7"): two to four non-negative integer components,
// compared component by component; a missing component is lower than any present one, so 1.2 is
// lower than 1.2.0.
#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace Tavrin::Sync {

class DottedVersion {
 public:
  // Nothing when the text is not such a version (no sign, spaces or empty parts).
  static std::optional<DottedVersion> Parse(std::string_view text);
  std::strong_ordering operator<=>(const DottedVersion& other) const;
  bool operator==(const DottedVersion& other) const = default;
  const std::vector<long long>& Components() const { return components_; }

 private:
  std::vector<long long> components_;
};

}  // namespace Tavrin::Sync
