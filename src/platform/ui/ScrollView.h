#pragma once
// A clipping viewport over a content node that the pointer drags and the wheel scrolls. The
// content never leaves a gap: it is kept covering the viewport, or pinned to the top-left when
// smaller than it. Reading right to left the content starts at the viewport's right edge and the
// view scrolls towards its left end.
#include "platform/ui/Node.h"

namespace Engine::UI {

class ScrollView : public Node {
 public:
  explicit ScrollView(std::string name = {});

  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60.0f;  // canvas units per wheel step

  // The node to put the scrolled items in. Anchored to the viewport's top edge, full width.
  Node& Content() { return *content_; }
  // 1 shows the top of the content, 0 its bottom (the vertical position as a fraction).
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float t);

  bool HandlesDrag() const override { return true; }
  bool HandlesScroll() const override { return true; }
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 protected:
  void ArrangeChildren() override;

 private:
  void ClampContent();
  Node* content_ = nullptr;
  float pendingNormalized_ = -1.0f;
};

}  // namespace Engine::UI
