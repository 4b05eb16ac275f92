/*
 * Writes each call to the log and keeps no state, so events can be sent in any order, even before
 * Init.
 */
#include "analytics/FakeAnalyticAdapter.h"

#include "platform/core/FDebug.h"

namespace Tavrin::Analytics {

void FakeAnalyticAdapter::Init() { FDebug::Log("[FakeAnalyticAdapter:Init]"); }

void FakeAnalyticAdapter::SendEvent(std::string_view name) {
  FDebug::Log("[FakeAnalyticAdapter:SendVoid] Send:{0}", name);
}

void FakeAnalyticAdapter::SendEvent(std::string_view name, const EventParameters& values) {
  // Parameters are logged as one JSON object in their order.
  FDebug::Log("[FakeAnalyticAdapter:SendInt] Send:{0} value:{1}", name, ParametersJson(values));
}

}  // namespace Tavrin::Analytics
