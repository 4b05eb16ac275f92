/*
 * Turns each event into one JSON line and appends it, opening and closing the file within the
 * call. The size is checked before the write, so the line that crosses the limit stays in the old
 * file and the next event starts a new one.
 */
#include "analytics/AnalyticsJournal.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/FDebug.h"

namespace Tavrin::Analytics {

AnalyticsJournal::AnalyticsJournal(std::filesystem::path folder) : path_(std::move(folder) / FileName) {}

void AnalyticsJournal::Record(std::string_view name, const EventParameters* values) {
  RotateIfLarge();
  std::string line = "{\"time\":";
  line += nlohmann::json(Engine::Clock::UtcNow().ToString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  line += ",\"event\":";
  line += nlohmann::json(std::string(name)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  line += ",\"parameters\":";
  line += values ? ParametersJson(*values) : std::string("{}");
  line += "}\n";
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << line;
  if (out.good()) return;
  if (!reportedFailure_) FDebug::LogError("[AnalyticsJournal::Record] cannot write {0}", path_.string());
  reportedFailure_ = true;
}

void AnalyticsJournal::RotateIfLarge() {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  // An error here includes a file that does not exist yet, which needs no rotation.
  if (error || size < RotateBytes) return;
  std::filesystem::path older = path_;
  older.replace_extension(".1.jsonl");
  std::filesystem::rename(path_, older, error);
  // When the rename fails the file is deleted, giving up its lines to keep the size bounded.
  if (error) std::filesystem::remove(path_, error);
}

}  // namespace Tavrin::Analytics
