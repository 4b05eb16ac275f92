/*
 * Arranges active children by rewriting their rect transforms. In a layout pass BeforeLayout may
 * first resize the group, then its world rectangle is computed, and ArrangeChildren uses that
 * rectangle to place the children before they are laid out themselves. PreferredSize reports the
 * space the content wants, which also lets one group measure another nested in it.
 */
#include "platform/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
// Places `child` with its top-left corner at `offset` (x right, y down) from the parent's top-left.
void PlaceTopLeft(Node& child, const glm::vec2& offset, const glm::vec2& size) {
  // Equal anchors make sizeDelta the full size. Offsets count downwards while canvas y runs up,
  // hence the negated y.
  child.rect.anchorMin = child.rect.anchorMax = {0.0f, 1.0f};
  child.rect.pivot = {0.0f, 1.0f};
  child.rect.anchoredPosition = {offset.x, -offset.y};
  child.rect.sizeDelta = size;
}

// Index 0 is the axis of the layout, 1 the cross axis.
int Main(LayoutAxis axis) { return axis == LayoutAxis::Horizontal ? 0 : 1; }
}  // namespace

LinearLayout::LinearLayout(std::string name, LayoutAxis a) : Node(std::move(name)), axis(a) {}

glm::vec2 LinearLayout::PreferredSize() const {
  const int m = Main(axis), c = 1 - m;
  glm::vec2 size(0.0f);
  int count = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    const Node& child = Child(i);
    if (!child.ActiveSelf()) continue;
    const glm::vec2 s = child.PreferredSize();
    size[m] += s[m];
    size[c] = std::max(size[c], s[c]);
    ++count;
  }
  // Gaps lie only between children: three children of length 50 with spacing 10 need 170, before
  // padding.
  if (count > 1) size[m] += spacing * static_cast<float>(count - 1);
  size.x += padding.left + padding.right;
  size.y += padding.top + padding.bottom;
  return size;
}

void LinearLayout::BeforeLayout() {
  if (!fitContent) return;
  const int m = Main(axis);
  // Only the main axis follows the content (anchors collapsed so sizeDelta is the full
  // length); the cross axis keeps its anchors.
  rect.anchorMax[m] = rect.anchorMin[m];
  // Runs before the group's rectangle is computed, so the new length takes effect in the same
  // pass.
  rect.sizeDelta[m] = PreferredSize()[m];
}

void LinearLayout::ArrangeChildren() {
  const int m = Main(axis), c = 1 - m;
  const glm::vec2 inner = WorldRect().Size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  int count = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) count += Child(i).ActiveSelf() ? 1 : 0;
  // The length left after the gaps, split evenly: 320 with spacing 10 and three children gives 100
  // each. Without active children it stays 0 and avoids a division by zero.
  const float shared = count > 0 ? (inner[m] - spacing * static_cast<float>(count - 1)) / static_cast<float>(count) : 0.0f;
  float cursor = 0.0f;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Node& child = Child(i);
    if (!child.ActiveSelf()) continue;
    glm::vec2 size = child.PreferredSize();
    // Gaps wider than the group would make the share negative, so it stops at zero.
    if (expandMain) size[m] = std::max(shared, 0.0f);
    if (stretchCross) size[c] = inner[c];
    glm::vec2 offset(0.0f);
    offset[m] = cursor;
    // Space left across the axis. It is negative for a child larger than the group, which then
    // overhangs both sides when centred or the start side with End.
    const float slack = inner[c] - size[c];
    if (crossAlign == CrossAlign::Center) offset[c] = slack * 0.5f;
    if (crossAlign == CrossAlign::End) offset[c] = slack;
    PlaceTopLeft(child, offset + glm::vec2(padding.left, padding.top), size);
    cursor += size[m] + spacing;
  }
}

GridLayout::GridLayout(std::string name) : Node(std::move(name)) {}

int GridLayout::ActiveChildren() const {
  int count = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) count += Child(i).ActiveSelf() ? 1 : 0;
  return count;
}

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const float inner = WorldRect().Width() - padding.left - padding.right;
  // n cells need only n - 1 gaps, so one gap is added to the width before dividing. A width of 430
  // with cells of 100 and gaps of 10 gives 440 / 110 = 4 columns.
  const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  return std::max(fit, 1);
}

glm::vec2 GridLayout::PreferredSize() const {
  const int count = ActiveChildren();
  // Columns beyond the number of children are not counted, so two children in a four-column grid
  // ask for the width of two cells.
  const int cols = std::max(1, std::min(ColumnCount(), std::max(count, 1)));
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = count > 0 ? (count + cols - 1) / cols : 0;
  glm::vec2 size(cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1),
                 rows > 0 ? cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1) : 0.0f);
  return size + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayout::BeforeLayout() {
  if (!fitContent) return;
  // Columns depend on the width, known from the last pass; the height follows the rows.
  rect.sizeDelta.y = PreferredSize().y;
  // With both vertical anchors equal, sizeDelta.y is the full height and not an addition to the
  // parent's.
  rect.anchorMax.y = rect.anchorMin.y;
}

void GridLayout::ArrangeChildren() {
  const int cols = ColumnCount();
  int index = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Node& child = Child(i);
    if (!child.ActiveSelf()) continue;
    // index counts active children only, so a hidden child leaves no empty cell. The sixth one,
    // index 5, lands in row 1, column 2 of a three-column grid.
    const int row = index / cols, col = index % cols;
    const glm::vec2 offset(padding.left + static_cast<float>(col) * (cellSize.x + spacing.x),
                           padding.top + static_cast<float>(row) * (cellSize.y + spacing.y));
    PlaceTopLeft(child, offset, cellSize);
    ++index;
  }
}

}  // namespace Engine::UI
