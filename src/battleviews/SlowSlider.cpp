/*
 * Keeps an instant and a trailing value and writes both to the bars as shares of the maximum. Init
 * sets that maximum, which UpdateValue clamps to, so it comes first.
 */
#include "battleviews/SlowSlider.h"

#include <algorithm>

namespace Source::Scripts::UI {

using namespace Engine::UI;

namespace {
Image& AddFill(Node& parent, const char* name, glm::vec4 color) {
  auto& bar = parent.AddChild<Image>(name, color);
  bar.rect = RectTransform::Stretch(2, 2, 2, 2);
  bar.raycastTarget = false;
  bar.filled = true;
  return bar;
}
}  // namespace

SlowSlider::SlowSlider(std::string name, glm::vec4 barColor, glm::vec4 trailColor, glm::vec4 backColor, float delay,
                       float speed)
    : Node(std::move(name)), delay_(std::max(0.0f, delay)), speed_(speed) {
  auto& back = AddChild<Image>("Back", backColor);
  back.rect = RectTransform::Stretch();
  back.raycastTarget = false;
  // Added before the instant bar, so only the part beyond it shows.
  slowBar_ = &AddFill(*this, "Slow", trailColor);
  instantBar_ = &AddFill(*this, "Instant", barColor);
}

void SlowSlider::Init(float value) {
  // The floor keeps Show from dividing by zero.
  max_ = std::max(value, 1e-3f);
  instant_ = slow_ = value;
  settling_ = false;
  Show();
}

void SlowSlider::UpdateValue(float value) {
  instant_ = std::clamp(value, 0.0f, max_);
  wait_ = delay_;
  settling_ = true;
  Show();
}

void SlowSlider::Tick(float deltaTime) {
  if (!settling_) return;
  if (wait_ > 0.0f) {
    wait_ -= deltaTime;
    return;
  }
  if (slow_ - instant_ > Error) {
    // From 100 towards 60 with a fraction of 0.5 the bar goes to 80, then 70. The clamp keeps a
    // long frame from overshooting.
    slow_ -= (slow_ - instant_) * std::clamp(deltaTime * speed_, 0.0f, 1.0f);
    Show();
    if (slow_ - instant_ > Error) return;
  }
  slow_ = instant_;
  settling_ = false;
  Show();
  // Raised last, so handlers see the settled state and may start a new change.
  Changed.Raise();
}

void SlowSlider::Show() {
  instantBar_->fillAmount = instant_ / max_;
  slowBar_->fillAmount = slow_ / max_;
}

}  // namespace Source::Scripts::UI
