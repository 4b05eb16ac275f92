/*
 * Forwards both kinds of event unchanged to TavrinAnalytic's static methods and holds no state.
 */
#include "analytics/JavaAnalyticsAdapter.h"

#include "analytics/TavrinAnalytic.h"
#include "platform/core/FDebug.h"

namespace Tavrin::Analytics {

using Packages::Tavrin_Android::Runtime::Analytics::TavrinAnalytic;

// Nothing is prepared here; the bridge creates its Java object when the first event arrives.
void JavaAnalyticsAdapter::Init() { FDebug::Log("[JavaAnalyticsAdapter::Init]"); }

void JavaAnalyticsAdapter::SendEvent(std::string_view name) { TavrinAnalytic::SendEvent(name); }

void JavaAnalyticsAdapter::SendEvent(std::string_view name, const EventParameters& values) {
  TavrinAnalytic::SendEvent(name, values);
}

}  // namespace Tavrin::Analytics
