#pragma once
// A bar with a trailing shadow: the instant bar shows a new value at once, the slow bar behind it
// waits `delay` seconds and then closes the gap by the fraction clamp(dt × speed, 0, 1) each frame
// until it is within 1 of the instant bar; then it takes the value and Changed is raised. A value
// above the slow bar is simply taken after the delay. Its owner advances it with Tick.
#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace Source::Scripts::UI {

class SlowSlider : public Engine::UI::Node {
 public:
  // The gap below which the slow bar snaps to the instant one, in value units.
  static constexpr float Error = 1.0f;

  SlowSlider(std::string name, glm::vec4 barColor, glm::vec4 trailColor, glm::vec4 backColor, float delay, float speed);

  // Both bars full at `value`, which becomes the maximum.
  void Init(float value);
  // Sets the instant bar and starts the slow bar's catch-up, ending any running one.
  void UpdateValue(float value);
  void Tick(float deltaTime);

  float MaxValue() const { return max_; }
  float InstantValue() const { return instant_; }
  float SlowValue() const { return slow_; }
  bool Settling() const { return settling_; }

  // The slow bar caught up with the instant one.
  Engine::Event<> Changed;

 private:
  void Show();

  Engine::UI::Image* slowBar_ = nullptr;
  Engine::UI::Image* instantBar_ = nullptr;
  float delay_;
  float speed_;
  float max_ = 1.0f;
  float instant_ = 1.0f;
  float slow_ = 1.0f;
  float wait_ = 0.0f;
  bool settling_ = false;
};

}  // namespace Source::Scripts::UI
