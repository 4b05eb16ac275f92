/*
 * Turns anchors, pivot, offset and size into a rectangle in the parent's units; the two factories
 * fill in those fields so that Compute yields a pinned box or an inset fill.
 */
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

Rect RectTransform::Compute(const Rect& parent) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 anchorLow = parent.min + anchorMin * parentSize;
  const glm::vec2 anchorHigh = parent.min + anchorMax * parentSize;
  const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
  const glm::vec2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
  const glm::vec2 pivotPoint = reference + anchoredPosition;
  const glm::vec2 min = pivotPoint - pivot * size;
  return {min, min + size};
}

RectTransform RectTransform::Fixed(const glm::vec2& anchor, const glm::vec2& position, const glm::vec2& size,
                                   const glm::vec2& pivot) {
  RectTransform t;
  t.anchorMin = t.anchorMax = anchor;
  t.pivot = pivot;
  t.anchoredPosition = position;
  t.sizeDelta = size;
  return t;
}

RectTransform RectTransform::Stretch(float left, float bottom, float right, float top) {
  RectTransform t;
  t.anchorMin = {0.0f, 0.0f};
  t.anchorMax = {1.0f, 1.0f};
  t.pivot = {0.5f, 0.5f};
  t.sizeDelta = {-(left + right), -(bottom + top)};
  // The centre moves by half the difference of the insets: left 10 and right 30 in a parent 100
  // wide give width 60, the pivot at 40 and edges at 10 and 70.
  t.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return t;
}

}  // namespace Engine::UI
