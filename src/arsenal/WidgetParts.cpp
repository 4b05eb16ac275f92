/*
 * Builds two small composite widgets out of plain images under a given parent. Their images are
 * not raycast targets, so the decoration takes no pointer hits itself.
 */
#include "arsenal/WidgetParts.h"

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
  // Starts empty; the caller shows progress by setting fillAmount on the returned image.
  bar.fillAmount = 0.0f;
  return bar;
}

Node& AddFrame(Node& parent, std::string name, float thickness, const glm::vec4& color) {
  auto& frame = parent.AddChild<Node>(std::move(name));
  frame.rect = RectTransform::Stretch();
  // Anchors stretch each edge along one side, and the pivot sits on that side so the thickness
  // grows inward.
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

}  // namespace Source::Scripts::UI::Look
