/*
 * A captioned pad that counts the fingers on it, stays brighter while the count is above zero and
 * passes each press and release to its callbacks.
 */
#include "touch/TouchButton.h"

#include "platform/ui/Label.h"

TouchButton::TouchButton(std::string name, const std::string& caption, glm::vec4 color)
    : Image(std::move(name), color), color_(color) {
  raycastTarget = true;
  auto& label = AddChild<Engine::UI::Label>("Caption", caption);
  label.rect = Engine::UI::RectTransform::Stretch();
  label.raycastTarget = false;
  label.style.fontSize = 30.0f;
  label.style.bold = true;
  label.style.align = Engine::UI::TextAlign::Center;
  label.style.verticalAlign = Engine::UI::VerticalAlign::Middle;
  label.style.wrap = false;
}

void TouchButton::OnPointerDown(const Engine::UI::PointerEvent& e) {
  ++held_;
  // Computed from the stored base colour, so a second finger does not brighten it again.
  color = glm::vec4(glm::vec3(color_) * 1.4f, color_.a);
  if (onDown) onDown(e.pointerId);
}

void TouchButton::OnPointerUp(const Engine::UI::PointerEvent& e) {
  // A release can still arrive after Release() has zeroed the count, which must not go negative.
  if (held_ > 0) --held_;
  if (held_ == 0) color = color_;
  if (onUp) onUp(e.pointerId);
}

void TouchButton::Release() {
  held_ = 0;
  color = color_;
}
