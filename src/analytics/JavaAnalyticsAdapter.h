#pragma once
// The adapter of the phone stores: events go to the Android analytics bridge.
#include "analytics/IAnalyticAdapter.h"

namespace Tavrin::Analytics {

class JavaAnalyticsAdapter final : public IAnalyticAdapter {
 public:
  void Init() override;
  void SendEvent(std::string_view name) override;
  void SendEvent(std::string_view name, const EventParameters& values) override;
};

}  // namespace Tavrin::Analytics
