#pragma once
// Installs an analytics adapter that keeps every sent event for the life of the object, so a test
// can check what gameplay code reported. Header-only: tests that use it link the analytics library
// through the code they test.
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticEventManager.h"

namespace Testing {

class AnalyticsRecorder {
 public:
  struct Sent {
    std::string name;
    std::string parameters;  // the parameters as a JSON object in their order; "" for none
  };

  AnalyticsRecorder() : adapter_(std::make_shared<Adapter>()) {
    Tavrin::Analytics::AnalyticEventManager::SetAdapter(adapter_);
  }
  ~AnalyticsRecorder() { Tavrin::Analytics::AnalyticEventManager::SetAdapter(nullptr); }
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  const std::vector<Sent>& Events() const { return adapter_->events; }
  // How many events named `name` with exactly these parameters were sent.
  std::size_t Count(const std::string& name, const std::string& parameters = "") const {
    std::size_t count = 0;
    for (const Sent& e : adapter_->events) count += e.name == name && e.parameters == parameters;
    return count;
  }

 private:
  struct Adapter final : Tavrin::Analytics::IAnalyticAdapter {
    void Init() override {}
    void SendEvent(std::string_view name) override { events.push_back({std::string(name), ""}); }
    void SendEvent(std::string_view name, const Tavrin::Analytics::EventParameters& values) override {
      events.push_back({std::string(name), Tavrin::Analytics::ParametersJson(values)});
    }
    std::vector<Sent> events;
  };
  std::shared_ptr<Adapter> adapter_;
};

}  // namespace Testing
