#include "touch/MobileButtonPositionSetting.h"

MobileButtonPositionSetting::MobileButtonPositionSetting() : Node("PositionEditor") {
  rect = Engine::UI::RectTransform::Stretch();
  raycastTarget = true;
}

// The toolkit reports pointer movement in canvas units already (screen pixels ÷ the canvas scale),
// which is the unit of the anchored position.
void MobileButtonPositionSetting::OnDrag(const Engine::UI::PointerEvent& e) {
  if (Engine::UI::Node* element = Parent()) element->rect.anchoredPosition += e.delta;
}

void MobileButtonPositionSetting::OnEndDrag(const Engine::UI::PointerEvent&) {
  if (Engine::UI::Node* element = Parent()) _elementPosition = element->rect.anchoredPosition;
}
