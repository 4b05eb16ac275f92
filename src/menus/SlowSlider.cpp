/*
 * Draws a value as two bars over one track: one jumps to a new value at once, the other waits and
 * then glides down to it. Init sets the full value and must come first, since UpdateValue clamps
 * to it. Tick runs the delay and the glide, and Finish ends them and raises Changed.
 */
#include "menus/SlowSlider.h"

#include <algorithm>

#include "menus/MenuLook.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

SlowSlider::SlowSlider(std::string name) : AnimatedNode(std::move(name)) {
  auto& back = AddChild<Image>("Background", Look::Palette::Track);
  back.rect = RectTransform::Stretch();
  _slow = &AddChild<Image>("Slow", glm::vec4(1.0f, 1.0f, 1.0f, 0.85f));
  _instant = &AddChild<Image>("Instant", Look::Palette::Positive);
  for (Image* bar : {_slow, _instant}) {
    bar->rect = RectTransform::Stretch();
    bar->filled = true;
    bar->fillMethod = FillMethod::Horizontal;
  }
}

void SlowSlider::Init(float value) {
  max_ = instant_ = slow_ = value;
  changing_ = false;
  ShowValues();
}

void SlowSlider::UpdateValue(float value) {
  instant_ = std::clamp(value, 0.0f, max_);
  delayLeft_ = _delay;
  changing_ = true;  // a change already running starts over from here
  ShowValues();
}

void SlowSlider::Tick(float gameSeconds, float) {
  if (!changing_) return;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= gameSeconds;
    return;
  }
  // A rise leaves this difference negative, so after the delay the slow bar jumps straight up in
  // Finish.
  if (slow_ - instant_ > Error) {
    // Covers a share of the remaining gap: from 100 towards 40 with a share of 0.1 gives 94. The
    // clamp stops a long frame from overshooting.
    slow_ += (instant_ - slow_) * std::clamp(gameSeconds * _changeSpeed, 0.0f, 1.0f);
    ShowValues();
    if (slow_ - instant_ > Error) return;
  }
  Finish();
}

void SlowSlider::Finish() {
  slow_ = instant_;
  // Cleared before Changed is raised, so a handler may start a new change.
  changing_ = false;
  ShowValues();
  Changed.Raise();
}

void SlowSlider::ShowValues() {
  // A maximum of 0 shows empty bars instead of dividing by zero.
  const float scale = max_ > 0.0f ? 1.0f / max_ : 0.0f;
  _instant->fillAmount = instant_ * scale;
  _slow->fillAmount = slow_ * scale;
}

}  // namespace Source::Scripts::UI
