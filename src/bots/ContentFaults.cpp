/*
 * Keeps the reported keys in a set and logs only when the insertion adds a new one, so a known key
 * stays silent even with a different message.
 */
#include "bots/ContentFaults.h"

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::AI {
namespace {
Engine::StaticState<std::set<std::string, std::less<>>> g_reported("BotContentFaults");
}

void ReportContentFaultOnce(std::string_view key, std::string_view message) {
  if (g_reported->insert(std::string(key)).second) Engine::Log::Error(message);
}

}  // namespace Source::Scripts::AI
