#include "analytics/AnalyticEventManager.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"

namespace Tavrin::Analytics {

namespace {

// Writes each event to the log: the name, and the parameters as a JSON object in their order.
class LogAnalyticAdapter final : public IAnalyticAdapter {
 public:
  void SendEvent(std::string_view name) override { FDebug::Log("[AnalyticEventManager::SendEvent] {0}", name); }
  void SendEvent(std::string_view name, const EventParameters& values) override {
    FDebug::Log("[AnalyticEventManager::SendEvent] {0} {1}", name, ToJson(values));
  }

 private:
  static std::string ToJson(const EventParameters& values) {
    std::string out = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out += ',';
      out += nlohmann::json(values[i].first).dump();
      out += ':';
      out += nlohmann::json(values[i].second).dump();
    }
    out += '}';
    return out;
  }
};

struct State {
  std::shared_ptr<IAnalyticAdapter> adapter = std::make_shared<LogAnalyticAdapter>();
};
Engine::StaticState<State> g_state("AnalyticEventManager");

}  // namespace

void AnalyticEventManager::SetAdapter(std::shared_ptr<IAnalyticAdapter> adapter) {
  g_state->adapter = adapter ? std::move(adapter) : std::make_shared<LogAnalyticAdapter>();
}

void AnalyticEventManager::SendEvent(std::string_view name) { g_state->adapter->SendEvent(name); }

void AnalyticEventManager::SendEvent(std::string_view name, const EventParameters& values) {
  g_state->adapter->SendEvent(name, values);
}

}  // namespace Tavrin::Analytics
