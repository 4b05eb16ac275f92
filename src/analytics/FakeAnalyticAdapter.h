#pragma once
// The inactive adapter of every store without an analytics service: events are written to the log
// and go nowhere else.
#include "analytics/IAnalyticAdapter.h"

namespace Tavrin::Analytics {

class FakeAnalyticAdapter final : public IAnalyticAdapter {
 public:
  void Init() override;
  void SendEvent(std::string_view name) override;
  void SendEvent(std::string_view name, const EventParameters& values) override;
};

}  // namespace Tavrin::Analytics
