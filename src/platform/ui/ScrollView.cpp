#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace Engine::UI {

ScrollView::ScrollView(std::string name) : Node(std::move(name)) {
  clipChildren = true;
  raycastTarget = true;  // drags on gaps between items still scroll
  content_ = &AddChild<Node>("Content");
  content_->rect.anchorMin = {0.0f, 1.0f};
  content_->rect.anchorMax = {1.0f, 1.0f};
  content_->rect.pivot = {0.0f, 1.0f};
  content_->rect.sizeDelta = {0.0f, 0.0f};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  // The content's position is kept in the authored (left-to-right) frame, which a right-to-left
  // view shows mirrored: the pointer's movement is mirrored into it so the content follows the finger.
  if (horizontal) content_->rect.anchoredPosition.x += RightToLeft() ? -e.delta.x : e.delta.x;
  if (vertical) content_->rect.anchoredPosition.y += e.delta.y;
  ClampContent();
}

void ScrollView::OnScroll(const PointerEvent& e) {
  // Wheel away from the user moves the view up the content, i.e. the content down.
  if (vertical) content_->rect.anchoredPosition.y -= e.scrollDelta * scrollSensitivity;
  else if (horizontal) content_->rect.anchoredPosition.x += e.scrollDelta * scrollSensitivity;
  ClampContent();
}

float ScrollView::VerticalNormalizedPosition() const {
  const Rect content = content_->rect.Compute(WorldRect());
  const float range = content.Height() - WorldRect().Height();
  if (range <= 0.0f) return 1.0f;
  // Offset of the content's top above the viewport's top, over the scrollable range.
  const float scrolled = content.max.y - WorldRect().max.y;
  return 1.0f - std::clamp(scrolled / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
  pendingNormalized_ = std::clamp(t, 0.0f, 1.0f);
}

void ScrollView::ArrangeChildren() {
  content_->BeforeLayout();  // a fitted content knows its size before we clamp it
  if (pendingNormalized_ >= 0.0f) {
    const Rect content = content_->rect.Compute(WorldRect());
    const float range = std::max(content.Height() - WorldRect().Height(), 0.0f);
    content_->rect.anchoredPosition.y += (1.0f - pendingNormalized_) * range - (content.max.y - WorldRect().max.y);
    pendingNormalized_ = -1.0f;
  }
  ClampContent();
}

void ScrollView::ClampContent() {
  const Rect view = WorldRect();
  const Rect content = content_->rect.Compute(view);
  glm::vec2& pos = content_->rect.anchoredPosition;
  // Vertical: the content's top may rise above the view's top by at most the overflow.
  const float overflowY = std::max(content.Height() - view.Height(), 0.0f);
  const float topShift = content.max.y - view.max.y;
  pos.y -= topShift - std::clamp(topShift, 0.0f, overflowY);
  const float overflowX = std::max(content.Width() - view.Width(), 0.0f);
  const float leftShift = view.min.x - content.min.x;  // how far the content has moved left
  pos.x += leftShift - std::clamp(leftShift, 0.0f, overflowX);
}

}  // namespace Engine::UI
