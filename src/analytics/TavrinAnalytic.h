#pragma once
// The Android analytics bridge: the maker's Java class that reports events to the analytics
// service. One object of it is created on the first event and kept for the process; events go
// through its two static methods, one for a bare name and one for a name with parallel key and
// value arrays.
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AnalyticParameters.h"

namespace Packages::Tavrin_Android::Runtime::Analytics {

class TavrinAnalytic {
 public:
  static constexpr std::string_view ClassName = "com.tavrin.firebase.FirebaseTavrin";
  static constexpr std::string_view SendEventMethod = "sendEvent";
  static constexpr std::string_view SendEventWithParametersMethod = "sendEventWithParameters";

  static void SendEvent(std::string_view nameEvent);
  static void SendEvent(std::string_view nameEvent, const Tavrin::Analytics::EventParameters& paramAndValue);

  // The keys and the values of `map`, in its order; each is logged.
  static std::vector<std::string> ParsKey(const Tavrin::Analytics::EventParameters& map);
  static std::vector<std::string> ParsValue(const Tavrin::Analytics::EventParameters& map);
};

}  // namespace Packages::Tavrin_Android::Runtime::Analytics
