#pragma once
// Where analytics events go: one adapter, chosen by the build's store when the game starts.
#include <string_view>

#include "analytics/AnalyticParameters.h"

namespace Tavrin::Analytics {

class IAnalyticAdapter {
 public:
  virtual ~IAnalyticAdapter() = default;
  virtual void Init() = 0;
  virtual void SendEvent(std::string_view name) = 0;
  virtual void SendEvent(std::string_view name, const EventParameters& values) = 0;
};

}  // namespace Tavrin::Analytics
