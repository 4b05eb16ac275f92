#pragma once
// A developer's record of what analytics were sent: one JSON line per event in
// <data>/analytics.jsonl, with the UTC time, the name and the parameters in their order. Desktop
// builds install it beside the store's adapter; it never affects what the adapter sends.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "analytics/AnalyticParameters.h"

namespace Tavrin::Analytics {

class AnalyticsJournal {
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";
  // Past this size the file becomes analytics.1.jsonl (replacing an older one) and a new one
  // starts, so a long-lived data folder stays small.
  static constexpr std::uintmax_t RotateBytes = 1u << 20;

  explicit AnalyticsJournal(std::filesystem::path folder);

  // Appends one line. A file that cannot be written is reported once and the event is skipped.
  void Record(std::string_view name, const EventParameters* values);

  const std::filesystem::path& Path() const { return path_; }

 private:
  void RotateIfLarge();

  std::filesystem::path path_;
  bool reportedFailure_ = false;
};

}  // namespace Tavrin::Analytics
