#pragma once
// Layout groups place their active children in a row, a column or a grid, overriding the
// children's rect transforms (pinned to the group's top-left corner). With fitContent the group
// also sizes itself to its children, which is what scroll view contents need.
#include "platform/ui/Node.h"

namespace Engine::UI {

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

enum class LayoutAxis { Horizontal, Vertical };
enum class CrossAlign { Start, Center, End };  // Start: top of a row, left of a column

class LinearLayout : public Node {
 public:
  LinearLayout(std::string name, LayoutAxis axis);

  LayoutAxis axis;
  float spacing = 0.0f;
  Padding padding;
  CrossAlign crossAlign = CrossAlign::Start;
  bool stretchCross = false;  // children fill the group across the axis
  bool expandMain = false;    // children share the group's length equally
  bool fitContent = false;    // the group's length along the axis follows its children

  glm::vec2 PreferredSize() const override;
  void BeforeLayout() override;

 protected:
  void ArrangeChildren() override;
};

class HorizontalLayout : public LinearLayout {
 public:
  explicit HorizontalLayout(std::string name = {}) : LinearLayout(std::move(name), LayoutAxis::Horizontal) {}
};

class VerticalLayout : public LinearLayout {
 public:
  explicit VerticalLayout(std::string name = {}) : LinearLayout(std::move(name), LayoutAxis::Vertical) {}
};

// Fixed-size cells filled row by row from the top-left.
class GridLayout : public Node {
 public:
  explicit GridLayout(std::string name = {});

  glm::vec2 cellSize{100.0f};
  glm::vec2 spacing{0.0f};
  Padding padding;
  int columns = 0;          // 0: as many as fit the width (at least one)
  bool fitContent = false;  // the group's height follows its rows

  int ColumnCount() const;
  glm::vec2 PreferredSize() const override;
  void BeforeLayout() override;

 protected:
  void ArrangeChildren() override;

 private:
  int ActiveChildren() const;
};

}  // namespace Engine::UI
