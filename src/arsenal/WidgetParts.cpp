#include "arsenal/WidgetParts.h"

#include "localization/LocalizationController.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"

namespace Source::Scripts::UI::Look {

using namespace Engine::UI;

Image& AddBar(Node& parent, std::string name, const RectTransform& rect, const glm::vec4& fill) {
  auto& track = parent.AddChild<Image>(std::move(name), Palette::Track);
  track.rect = rect;
  track.raycastTarget = false;
  auto& bar = track.AddChild<Image>("Fill", fill);
  bar.rect = RectTransform::Stretch();
  bar.raycastTarget = false;
  bar.filled = true;
  bar.fillAmount = 0.0f;
  return bar;
}

Node& AddFrame(Node& parent, std::string name, float thickness, const glm::vec4& color) {
  auto& frame = parent.AddChild<Node>(std::move(name));
  frame.rect = RectTransform::Stretch();
  const RectTransform edges[] = {
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, thickness}},  // bottom
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, thickness}},  // top
      {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {thickness, 0}},  // left
      {{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {thickness, 0}},  // right
  };
  for (const RectTransform& edge : edges) {
    auto& line = frame.AddChild<Image>("Edge", color);
    line.rect = edge;
    line.raycastTarget = false;
  }
  frame.SetActive(false);
  return frame;
}

bool IsRightToLeft() { return Tavrin::Localization::LocalizationController::Language().Value() == "Arabic"; }

namespace {

void MirrorRect(RectTransform& rect) {
  const float minX = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - minX;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void MirrorContent(Node& node) {
  if (auto* label = dynamic_cast<Label*>(&node)) {
    if (label->style.align == TextAlign::Left) {
      label->style.align = TextAlign::Right;
    } else if (label->style.align == TextAlign::Right) {
      label->style.align = TextAlign::Left;
    }
  }
  if (auto* image = dynamic_cast<Image*>(&node); image && image->filled && image->fillMethod == FillMethod::Horizontal) {
    image->fillOrigin = image->fillOrigin == FillOrigin::Left ? FillOrigin::Right : FillOrigin::Left;
  }
}

// Nodes that order their children themselves, or whose inside is one control.
bool KeepsItsInside(const Node& node) {
  return dynamic_cast<const ScrollView*>(&node) || dynamic_cast<const GridLayout*>(&node) ||
         dynamic_cast<const Slider*>(&node) || dynamic_cast<const Toggle*>(&node);
}

void MirrorChildren(Node& node) {
  if (auto* row = dynamic_cast<LinearLayout*>(&node); row && row->axis == LayoutAxis::Horizontal) {
    // Moving each earlier child to the end reverses the row.
    for (std::size_t i = node.ChildCount(); i-- > 1;) node.Child(i - 1).SetAsLastSibling();
    std::swap(row->padding.left, row->padding.right);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Node& child = node.Child(i);
    MirrorRect(child.rect);
    MirrorContent(child);
    if (!KeepsItsInside(child)) MirrorChildren(child);
  }
}

}  // namespace

void ReadingDirection::Follow(Node& root) {
  if (IsRightToLeft() == mirrored_) return;
  MirrorChildren(root);
  mirrored_ = !mirrored_;
}

}  // namespace Source::Scripts::UI::Look
