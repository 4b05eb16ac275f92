#pragma once
// Placement of a UI node inside its parent's rectangle. Units are canvas units (1920x1080
// reference), y grows upwards, and the canvas origin is its bottom-left corner.
#include <glm/glm.hpp>

namespace Engine::UI {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  // Edges included, so a point on the border of two touching rectangles hits both.
  bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Rect Intersect(const Rect& o) const {
    Rect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  // This rectangle reflected across the vertical axis through the middle of `outer`.
  Rect MirroredIn(const Rect& outer) const {
    const float sum = outer.min.x + outer.max.x;
    return {{sum - max.x, min.y}, {sum - min.x, max.y}};
  }
  bool operator==(const Rect&) const = default;
};

struct RectTransform {
  // Fractions of the parent's rectangle the node's corners are tied to; equal values pin the
  // node to one point, different values stretch it with the parent.
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  // The node's own reference point, as a fraction of its size (0,0 bottom-left, 1,1 top-right).
  glm::vec2 pivot{0.5f};
  // Offset of the pivot from the anchor reference point (the anchors' rectangle sampled at the pivot).
  glm::vec2 anchoredPosition{0.0f};
  // Size added to the anchors' rectangle: the full size when the anchors coincide.
  glm::vec2 sizeDelta{100.0f};

  Rect Compute(const Rect& parent) const;

  // Pins to one anchor point with a fixed size.
  static RectTransform Fixed(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
                             const glm::vec2& pivot = glm::vec2(0.5f));
  // Fills the parent, inset by `left`, `bottom`, `right`, `top`.
  static RectTransform Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
};

}  // namespace Engine::UI
