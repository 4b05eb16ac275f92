/*
 * Buttons, toggles and sliders that turn the canvas's pointer callbacks into state changes and
 * events. The notifying setters of toggles and sliders store the new state before raising, and
 * stay silent when nothing changed. A slider's pointer input goes through its normalized value
 * into the same setter that code uses, and its fill and handle are placed from that value during
 * layout.
 */
#include "platform/ui/Controls.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

Button::Button(std::string name, glm::vec4 c) : Image(std::move(name), c) {}

void Button::Click() {
  if (IsInteractable()) onClick.Raise();
}

void Button::Draw(DrawContext& context) {
  glm::vec4 tint = color;
  // The disabled tint takes precedence, so a button disabled while held does not look pressed.
  if (!IsInteractable()) tint *= disabledTint;
  else if (pressed_) tint *= pressedTint;
  DrawArea(context, WorldRect(), tint);
}

Toggle::Toggle(std::string name, bool isOn) : Image(std::move(name)), isOn_(isOn) {
  checkmark_ = &AddChild<Image>("Checkmark", glm::vec4(0.15f, 0.75f, 0.3f, 1.0f));
  checkmark_->rect = RectTransform::Stretch(8, 8, 8, 8);
  checkmark_->raycastTarget = false;
  checkmark_->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on) {
  // Returning early on an equal value lets a listener write the same state back without raising
  // the event again.
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  checkmark_->SetActive(on);
}

Slider::Slider(std::string name) : Node(std::move(name)) {
  // A value bar keeps its minimum on the left in every reading order: the fill, the handle and
  // the pointer's value are all measured from there.
  readingOrder = ReadingOrder::LeftToRight;
  raycastTarget = true;
  rect.sizeDelta = {400.0f, 40.0f};
  background_ = &AddChild<Image>("Background", glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  background_->rect = RectTransform::Stretch();
  background_->raycastTarget = false;
  fill_ = &AddChild<Image>("Fill", glm::vec4(0.3f, 0.8f, 0.35f, 1.0f));
  fill_->raycastTarget = false;
  handle_ = &AddChild<Image>("Handle", glm::vec4(1.0f));
  handle_->raycastTarget = false;
  handle_->rect.sizeDelta = {20.0f, 0.0f};
}

float Slider::Clamp(float value) const {
  float v = std::clamp(value, min_, max_);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = std::max(min, max);
  value_ = Clamp(value_);
}

void Slider::SetValue(float value) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetFromPointer(const PointerEvent& e) {
  const Rect& r = WorldRect();
  // A slider with no width would divide by zero below. Otherwise, with the left edge at 100 and a
  // width of 400, a pointer at x 200 gives 0.25, which is 2.5 in a range of 0 to 10.
  if (r.Width() <= 0.0f) return;
  SetNormalizedValue(std::clamp((e.position.x - r.min.x) / r.Width(), 0.0f, 1.0f));
}

void Slider::ArrangeChildren() {
  const float t = NormalizedValue();
  if (look == Look::Switch) {
    fill_->SetActive(false);
    // The handle spans half the track and its left edge moves over the other half: 0 to 0.5 at t =
    // 0, 0.125 to 0.625 at t = 0.25, 0.5 to 1 at t = 1.
    handle_->rect.anchorMin = {0.5f * t, 0.0f};
    handle_->rect.anchorMax = {0.5f * t + 0.5f, 1.0f};
    handle_->rect.sizeDelta = {0.0f, 0.0f};
    handle_->rect.anchoredPosition = {0.0f, 0.0f};
    return;
  }
  fill_->rect.anchorMin = {0.0f, 0.0f};
  fill_->rect.anchorMax = {t, 1.0f};
  fill_->rect.sizeDelta = {0.0f, 0.0f};
  fill_->rect.anchoredPosition = {0.0f, 0.0f};
  fill_->SetActive(t > 0.0f);
  // Both horizontal anchors sit at t, so sizeDelta.x is the handle's own width and is left alone;
  // only the height is reset to follow the track.
  handle_->rect.anchorMin = {t, 0.0f};
  handle_->rect.anchorMax = {t, 1.0f};
  handle_->rect.anchoredPosition = {0.0f, 0.0f};
  handle_->rect.sizeDelta.y = 0.0f;
}

}  // namespace Engine::UI
