/*
 * Keeps a marker's root node on the canvas point of its target and hides it when there is nothing
 * to show. CreateNodes() must come first, since the other methods use root_ unchecked; afterwards
 * Release() and Reuse() let the same nodes serve one target after another.
 */
#include "battleviews/Indicator.h"

#include "battleviews/MarkerMaths.h"
#include "platform/core/Transform.h"

namespace Source::Scripts::UI {

void Indicator::CreateNodes(Engine::UI::Node& parent) {
  root_ = &parent.AddChild<Engine::UI::Node>("Indicator");
  root_->rect = Engine::UI::RectTransform::Fixed({0.0f, 0.0f}, {0.0f, 0.0f}, {64.0f, 64.0f});
  Build(*root_);
}

Engine::Vector3 Indicator::MarkedPoint() const {
  const Engine::GameObject* target = Target.Get();
  return target ? target->transform().Position() + offset_ : offset_;
}

void Indicator::UpdatePosition(const MarkerFrame& frame) {
  if (!IsActive || !Target) {
    SetVisibility(false);
    return;
  }
  const CanvasPoint point = PlaceOnCanvas(frame.viewProjection, frame.canvasSize, MarkedPoint());
  // Behind the camera there is no valid canvas point, so the old one stays while the marker is
  // hidden.
  if (point.inFront) root_->rect.anchoredPosition = point.position;
  SetVisibility(point.inFront);
}

void Indicator::Release() {
  SetVisibility(false);
  Target.Reset();
  Unsubscribe();
}

void Indicator::Reuse() {
  Target.Reset();
  IsActive = true;
  removeRequested_ = false;
  root_->rect.anchoredPosition = {0.0f, 0.0f};
  SetVisibility(true);
}

void Indicator::SetVisibility(bool state) {
  if (state == isVisible_) return;
  isVisible_ = state;
  root_->SetActive(state);
}

}  // namespace Source::Scripts::UI
