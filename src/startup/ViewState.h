#pragma once
// The visible state of the start screen's widgets, kept by the startup components and drawn by the
// screen's view (which the headless runner does without).
#include <string>

namespace Source::Scripts::Startup {

struct LabelState {
  std::string text;
  bool active = true;
};

struct SliderState {
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
};

}  // namespace Source::Scripts::Startup
