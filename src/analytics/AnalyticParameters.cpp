/*
 * Writes the JSON object by hand because a default nlohmann object would sort the keys and merge
 * duplicates.
 */
#include "analytics/AnalyticParameters.h"

#include <nlohmann/json.hpp>

namespace Tavrin::Analytics {

std::string ParametersJson(const EventParameters& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    // Invalid UTF-8 becomes the replacement character; the default handler would throw.
    out += nlohmann::json(values[i].first).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ':';
    out += nlohmann::json(values[i].second).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  out += '}';
  return out;
}

}  // namespace Tavrin::Analytics
