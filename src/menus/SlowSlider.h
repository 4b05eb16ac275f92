#pragma once
// A bar with a trailing shadow (health bars): the instant bar jumps to a new value at once, the slow
// bar follows it down after a delay, easing in frame by frame, and raises Changed when it has caught
// up. A rise is taken by the slow bar in one step after the delay.
#include "menus/AnimatedNode.h"
#include "platform/core/Event.h"
#include "platform/ui/Image.h"

namespace Source::Scripts::UI {

class SlowSlider final : public AnimatedNode {
 public:
  // The slow bar counts as caught up within this many points of the instant one.
  static constexpr float Error = 1.0f;

  explicit SlowSlider(std::string name = "SlowSlider");

  float _changeSpeed = 4.0f;  // share of the gap closed per second (clamped to a whole gap per frame)
  float _delay = 0.4f;        // seconds before the slow bar starts to follow
  Engine::Event<> Changed;

  // Both bars full at `value`, which is also their maximum.
  void Init(float value);
  void UpdateValue(float value);

  float MaxValue() const { return max_; }
  float InstantValue() const { return instant_; }
  float SlowValue() const { return slow_; }
  bool IsChanging() const { return changing_; }
  Engine::UI::Image& InstantBar() { return *_instant; }
  Engine::UI::Image& SlowBar() { return *_slow; }

 protected:
  void Tick(float gameSeconds, float realSeconds) override;

 private:
  void Finish();
  void ShowValues();

  Engine::UI::Image* _slow = nullptr;
  Engine::UI::Image* _instant = nullptr;
  float max_ = 1.0f;
  float instant_ = 1.0f;
  float slow_ = 1.0f;
  float delayLeft_ = 0.0f;
  bool changing_ = false;
};

}  // namespace Source::Scripts::UI
