/*
 * Checks where nodes end up: anchors and pivots, canvas scaling, rows, columns and grids,
 * scrolling, and mirroring for right-to-left reading. Tests author rectangles and settings, run
 * the canvas layout, then read the world rectangles, which are in canvas units with y up. A change
 * or a drag shows in those rectangles only after another layout, hence the repeated calls. The
 * mirroring tests lay out a tree once as authored and compare later layouts with it. Two fixtures
 * supply the larger trees: a window-like panel and a horizontal strip.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"

namespace Engine::UI {
namespace {

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f);
  EXPECT_NEAR(r.min.y, min.y, 1e-3f);
  EXPECT_NEAR(r.max.x, max.x, 1e-3f);
  EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
  const Rect parent{{100, 50}, {500, 250}};  // 400 x 200
  struct Case {
    const char* what;
    RectTransform t;
    glm::vec2 min, max;
  };
  // Fixed takes the anchor, the offset, the size and the pivot, which is the centre if left out.
  // Here the anchor is the parent's top-left corner (100, 250); the offset moves it to (110, 230),
  // and since the pivot is the top-left too, the 80 x 40 rectangle hangs below and to the right of
  // that point.
  RectTransform topLeft = RectTransform::Fixed({0, 1}, {10, -20}, {80, 40}, {0, 1});
  // The anchor is the middle of the right edge, (500, 150). The pivot on the right side puts that
  // side at 495, so the rectangle spans 445 to 495.
  RectTransform rightEdge = RectTransform::Fixed({1, 0.5f}, {-5, 0}, {50, 50}, {1, 0.5f});
  RectTransform pivotAtCorner = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0});
  RectTransform widthStretch;
  widthStretch.anchorMin = {0, 0};
  widthStretch.anchorMax = {1, 0};
  widthStretch.pivot = {0.5f, 0};
  // With separate anchors, sizeDelta is added to the distance between them: 400 - 20 = 380 wide.
  // Vertically the anchors coincide, so 30 is the height itself, starting 5 above the parent's
  // bottom at 50.
  widthStretch.sizeDelta = {-20, 30};  // 10 in from each side, 30 tall
  widthStretch.anchoredPosition = {0, 5};
  // The stretch case shows the order of the insets: left 10, bottom 20, right 30, top 40. That
  // turns x 100 to 500 into 110 to 470 and y 50 to 250 into 70 to 210.
  const Case cases[] = {
      {"centred fixed size", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {100, 60}), {250, 120}, {350, 180}},
      {"pinned to the top-left corner", topLeft, {110, 190}, {190, 230}},
      {"pinned to the right edge by its right side", rightEdge, {445, 125}, {495, 175}},
      {"pivot moves the rectangle, not the anchor", pivotAtCorner, {300, 150}, {400, 250}},
      {"stretched with insets", RectTransform::Stretch(10, 20, 30, 40), {110, 70}, {470, 210}},
      {"stretched along the width only", widthStretch, {110, 55}, {490, 85}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRect(c.t.Compute(parent), c.min, c.max);
  }
}

TEST(CanvasTest, ScaleFollowsTheReferenceResolution) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  // At 2400 x 1080 the width ratio is 1.25 and the height ratio 1. Match 0 takes the first, match
  // 1 the second, and 0.5 blends them geometrically, so the result is the square root of 1.25
  // rather than 1.125.
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f},     {{3840, 2160}, 0.5f, 2.0f},  {{1280, 720}, 0.5f, 2.0f / 3.0f},
      {{2400, 1080}, 0.0f, 1.25f},    {{2400, 1080}, 1.0f, 1.0f},  {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
      // Narrower than the reference: the width decides whatever the match, so nothing laid out
      // for 1920 units runs off the sides.
      {{960, 1080}, 0.5f, 0.5f},      {{1024, 768}, 0.5f, 1024.0f / 1920.0f}, {{1024, 768}, 1.0f, 1024.0f / 1920.0f},
  };
  for (const Case& c : cases) {
    Canvas canvas({1920, 1080}, c.match);
    canvas.SetScreenSize(c.screen);
    EXPECT_NEAR(canvas.Scale(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(canvas.Size().x * canvas.Scale(), c.screen.x, 1e-2f);
  }
}

TEST(CanvasTest, ScreenPixelsMapToCanvasUnitsWithYUp) {
  Canvas canvas;
  canvas.SetScreenSize({960, 540});  // scale 0.5
  const glm::vec2 topLeft = canvas.ScreenToCanvas({0, 0});
  EXPECT_EQ(topLeft, glm::vec2(0, 1080));
  // 480 pixels at scale 0.5 are 960 units. The window's bottom row, y = 540, is canvas y = 0.
  EXPECT_EQ(canvas.ScreenToCanvas({480, 540}), glm::vec2(960, 0));
  EXPECT_EQ(canvas.CanvasToScreen({960, 0}), glm::vec2(480, 540));
}

TEST(CanvasTest, ChildrenFollowAResizedScreen) {
  Canvas canvas;
  auto& panel = canvas.AddChild<Image>("Panel");
  panel.rect = RectTransform::Stretch(100, 100, 100, 100);
  auto& corner = panel.AddChild<Image>("Corner");
  corner.rect = RectTransform::Fixed({1, 1}, {0, 0}, {50, 50}, {1, 1});
  canvas.SetScreenSize({1920, 1080});
  canvas.Layout();
  ExpectRect(corner.WorldRect(), {1770, 930}, {1820, 980});
  canvas.SetScreenSize({2400, 1080});  // wider: canvas 2146.6 x 965.9 units
  canvas.Layout();
  const glm::vec2 size = canvas.Size();
  // The panel's inset of 100 and the corner's size of 50 stay the same in canvas units, so only
  // the canvas size changes the expected position.
  ExpectRect(corner.WorldRect(), {size.x - 150, size.y - 150}, {size.x - 100, size.y - 100});
}

TEST(LayoutGroupTest, VerticalLayoutStacksChildrenDownFromTheTop) {
  Canvas canvas;
  auto& column = canvas.AddChild<VerticalLayout>("Column");
  column.rect = RectTransform::Fixed({0, 1}, {0, 0}, {300, 1000}, {0, 1});
  column.spacing = 10;
  // The padding order is left, right, top, bottom.
  column.padding = {5, 5, 20, 0};
  column.crossAlign = CrossAlign::Center;
  auto& a = column.AddChild<Image>("A");
  a.rect.sizeDelta = {100, 50};
  auto& hidden = column.AddChild<Image>("Hidden");
  hidden.SetActive(false);
  auto& b = column.AddChild<Image>("B");
  b.rect.sizeDelta = {200, 30};
  canvas.Layout();
  // The column's top is at y = 1080; children go down from padding.top.
  ExpectRect(a.WorldRect(), {100, 1010}, {200, 1060});
  ExpectRect(b.WorldRect(), {50, 970}, {250, 1000});
  // The width is the widest child plus side padding, 200 + 5 + 5. The height is 20 + 50 + 10 + 30,
  // counting one gap because only two children are active.
  EXPECT_EQ(column.PreferredSize(), glm::vec2(210, 110));
}

TEST(LayoutGroupTest, HorizontalLayoutCanShareItsWidthAndStretchAcross) {
  Canvas canvas;
  auto& row = canvas.AddChild<HorizontalLayout>("Row");
  row.rect = RectTransform::Fixed({0, 0}, {0, 0}, {320, 100}, {0, 0});
  row.spacing = 10;
  row.expandMain = true;
  row.stretchCross = true;
  auto& a = row.AddChild<Image>("A");
  auto& b = row.AddChild<Image>("B");
  auto& c = row.AddChild<Image>("C");
  canvas.Layout();
  // Two gaps of 10 leave 300 of the 320 units, so the three items get 100 each even though no size
  // was set on them.
  ExpectRect(a.WorldRect(), {0, 0}, {100, 100});
  ExpectRect(b.WorldRect(), {110, 0}, {210, 100});
  ExpectRect(c.WorldRect(), {220, 0}, {320, 100});
}

TEST(LayoutGroupTest, GridFillsRowsAndFitsItsHeight) {
  Canvas canvas;
  auto& grid = canvas.AddChild<GridLayout>("Grid");
  grid.rect = RectTransform::Fixed({0, 1}, {0, 0}, {350, 0}, {0, 1});
  grid.cellSize = {100, 80};
  grid.spacing = {20, 10};
  grid.fitContent = true;
  std::vector<Image*> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(&grid.AddChild<Image>("Cell"));
  canvas.Layout();
  canvas.Layout();  // the column count comes from the width of the previous pass
  EXPECT_EQ(grid.ColumnCount(), 3);  // 3 * 100 + 2 * 20 = 340 <= 350
  // Cell 4 is the second cell of the second row: x starts at 100 + 20 and its top is one cell and
  // one gap, 90, below the grid's top.
  ExpectRect(cells[4]->WorldRect(), {120, 1080 - 170}, {220, 1080 - 90});
  // Seven cells in three columns need three rows, so the authored height of 0 is replaced by 260.
  EXPECT_NEAR(grid.WorldRect().Height(), 3 * 80 + 2 * 10, 1e-3f);
}

TEST(ScrollViewTest, DraggingMovesTheContentWithinItsBounds) {
  Canvas canvas;
  auto& view = canvas.AddChild<ScrollView>("Scroll");
  view.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {400, 300});
  auto& list = view.Content().AddChild<VerticalLayout>("List");
  list.rect = RectTransform::Stretch();
  view.Content().rect.sizeDelta.y = 1000;  // taller than the view by 700
  canvas.Layout();
  const float viewTop = view.WorldRect().max.y;
  EXPECT_NEAR(view.Content().WorldRect().max.y, viewTop, 1e-3f);
  // The normalised position is 1 at the top and 0 at the bottom, the reverse of how far the
  // content has been scrolled.
  EXPECT_NEAR(view.VerticalNormalizedPosition(), 1.0f, 1e-4f);
  PointerEvent drag;
  drag.delta = {0, 250};  // finger moves up: content follows
  view.OnDrag(drag);
  canvas.Layout();
  EXPECT_NEAR(view.Content().WorldRect().max.y, viewTop + 250, 1e-3f);
  drag.delta = {0, 5000};
  // Only 450 of the 700 units remain after the first drag, so the content stops with its bottom
  // edge on the view's.
  view.OnDrag(drag);
  canvas.Layout();
  EXPECT_NEAR(view.Content().WorldRect().min.y, view.WorldRect().min.y, 1e-3f);  // bottom reached
  EXPECT_NEAR(view.VerticalNormalizedPosition(), 0.0f, 1e-4f);
  drag.delta = {0, -99999};
  view.OnDrag(drag);
  canvas.Layout();
  EXPECT_NEAR(view.Content().WorldRect().max.y, viewTop, 1e-3f);  // back to the top, no gap
  PointerEvent wheel;
  wheel.scrollDelta = -2;  // towards the user: further down the content
  view.OnScroll(wheel);
  canvas.Layout();
  EXPECT_NEAR(view.Content().WorldRect().max.y, viewTop + 2 * view.scrollSensitivity, 1e-3f);
  view.SetVerticalNormalizedPosition(0.5f);
  canvas.Layout();
  // Halfway is half of the 700 units by which the content exceeds the view, not half of its full
  // height.
  EXPECT_NEAR(view.Content().WorldRect().max.y, viewTop + 350, 1e-3f);
}

TEST(ScrollViewTest, ContentSmallerThanTheViewStaysAtTheTop) {
  Canvas canvas;
  auto& view = canvas.AddChild<ScrollView>("Scroll");
  view.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {400, 300});
  view.Content().rect.sizeDelta.y = 100;
  PointerEvent drag;
  drag.delta = {0, 80};
  // The layout comes before the drag so that the drag meets the real sizes. There are 200 free
  // units below the content, yet dragging must not move it into them.
  canvas.Layout();
  view.OnDrag(drag);
  canvas.Layout();
  EXPECT_NEAR(view.Content().WorldRect().max.y, view.WorldRect().max.y, 1e-3f);
}

// A window-like panel off the canvas's centre: a padded row, a grid with an anchored badge in its
// cells, a left-aligned caption and a slider, as windows build them.
struct MirrorFixture {
  MirrorFixture() {
    panel.rect = RectTransform::Fixed({0, 0}, {100, 100}, {800, 600}, {0, 0});  // x 100..900
    row.rect = RectTransform::Fixed({0, 1}, {20, -10}, {500, 80}, {0, 1});
    row.spacing = 10;
    row.padding = {30, 0, 0, 0};
    for (int i = 0; i < 3; ++i) rowItems.push_back(&row.AddChild<Image>("Item"));
    for (Image* item : rowItems) item->rect.sizeDelta = {100, 80};
    grid.rect = RectTransform::Fixed({0, 0}, {0, 0}, {700, 400}, {0, 0});
    grid.cellSize = {200, 100};
    grid.spacing = {20, 20};
    grid.columns = 3;
    for (int i = 0; i < 5; ++i) {
      cells.push_back(&grid.AddChild<Image>("Cell"));
      badges.push_back(&cells.back()->AddChild<Image>("Badge"));
      badges.back()->rect = RectTransform::Fixed({0, 1}, {5, -5}, {30, 30}, {0, 1});
    }
    caption.rect = RectTransform::Stretch(10, 500, 300, 10);
    slider.rect = RectTransform::Fixed({1, 0.5f}, {-10, 0}, {200, 40}, {1, 0.5f});
    slider.SetValueWithoutNotify(0.25f);
  }
  // The order is fixed, so index i means the same node before and after a new layout. The panel is
  // left out because it is the frame of reference for the mirroring and does not move itself.
  std::vector<const Node*> All() const {
    std::vector<const Node*> nodes{&row, &grid, &caption, &slider};
    nodes.insert(nodes.end(), rowItems.begin(), rowItems.end());
    nodes.insert(nodes.end(), cells.begin(), cells.end());
    nodes.insert(nodes.end(), badges.begin(), badges.end());
    return nodes;
  }

  // Declaration order matters: the canvas comes first, then the panel, then the panel's children,
  // because each reference is initialised from a member above it. The constructor body runs after
  // all of them exist.
  Canvas canvas;
  Node& panel = canvas.AddChild<Node>("Panel");
  HorizontalLayout& row = panel.AddChild<HorizontalLayout>("Row");
  GridLayout& grid = panel.AddChild<GridLayout>("Grid");
  Label& caption = panel.AddChild<Label>("Caption", "text");
  Slider& slider = panel.AddChild<Slider>("Slider");
  std::vector<Image*> rowItems, cells, badges;
};

TEST(ReadingOrderTest, RightToLeftMirrorsEveryRectangleBelowTheNode) {
  MirrorFixture f;
  f.canvas.Layout();
  std::vector<Rect> authored;
  // World rectangles are copied here, since the next layout overwrites those in the nodes.
  for (const Node* node : f.All()) authored.push_back(node->WorldRect());
  EXPECT_EQ(f.caption.PlacedAlign(), TextAlign::Left);

  f.panel.readingOrder = ReadingOrder::RightToLeft;
  f.canvas.Layout();
  const Rect panel = f.panel.WorldRect();
  const std::vector<const Node*> nodes = f.All();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(nodes[i]->Name());
    // With the panel at x 100 to 900, a mirrored edge is 1000 - x. The row, authored at 120 to
    // 620, moves to 380 to 880; its height and width are unchanged.
    ExpectRect(nodes[i]->WorldRect(), authored[i].MirroredIn(panel).min, authored[i].MirroredIn(panel).max);
  }
  // Named positions, not only the mirror: rows and grids start at the right edge, after the padding.
  EXPECT_NEAR(f.rowItems[0]->WorldRect().max.x, panel.max.x - 20 - 30, 1e-3f);
  EXPECT_LT(f.rowItems[1]->WorldRect().max.x, f.rowItems[0]->WorldRect().min.x);
  EXPECT_NEAR(f.cells[0]->WorldRect().max.x, panel.max.x, 1e-3f);
  EXPECT_NEAR(f.cells[3]->WorldRect().max.x, panel.max.x, 1e-3f) << "the second row starts at the right too";
  // The badge is a child of a cell, so the order reaches nodes further down: its offset of 5 from
  // the cell's left becomes 5 from the right.
  EXPECT_NEAR(f.badges[0]->WorldRect().max.x, f.cells[0]->WorldRect().max.x - 5, 1e-3f);
  EXPECT_EQ(f.caption.PlacedAlign(), TextAlign::Right);
  EXPECT_EQ(f.caption.style.align, TextAlign::Left) << "the authored style is left as it is";
  // A slider sits on the mirrored side but keeps its minimum on the left.
  EXPECT_NEAR(f.slider.WorldRect().min.x, panel.min.x + 10, 1e-3f);
  // A value of 0.25 on a slider 200 wide puts the handle 50 from its left edge in either reading
  // order.
  EXPECT_NEAR(f.slider.Handle().WorldRect().Center().x, f.slider.WorldRect().min.x + 50, 1e-3f);

  f.panel.readingOrder = ReadingOrder::Inherit;
  f.canvas.Layout();
  // Returning to Inherit must restore the authored positions exactly, which would fail if
  // mirroring had rewritten the nodes' own rectangles.
  for (std::size_t i = 0; i < nodes.size(); ++i) ExpectRect(nodes[i]->WorldRect(), authored[i].min, authored[i].max);
}

TEST(ReadingOrderTest, AChildCanReadLeftToRightInsideARightToLeftParent) {
  MirrorFixture f;
  f.canvas.Layout();
  const Rect authoredCell = f.cells[1]->WorldRect();
  const Rect authoredGrid = f.grid.WorldRect();
  f.panel.readingOrder = ReadingOrder::RightToLeft;
  f.grid.readingOrder = ReadingOrder::LeftToRight;
  f.canvas.Layout();
  EXPECT_TRUE(f.panel.RightToLeft());
  EXPECT_FALSE(f.grid.RightToLeft());
  // The grid itself moves to the other side; its cells keep their order inside it.
  const Rect grid = f.grid.WorldRect();
  // A node's place follows its parent's order, while its own order applies to its children. The
  // grid therefore still moves from x 100 to 800 over to 200 to 900.
  ExpectRect(grid, authoredGrid.MirroredIn(f.panel.WorldRect()).min, authoredGrid.MirroredIn(f.panel.WorldRect()).max);
  // The second cell stays 220 from the grid's left edge: one cell of 200 and one gap of 20.
  EXPECT_NEAR(f.cells[1]->WorldRect().min.x - grid.min.x, authoredCell.min.x - authoredGrid.min.x, 1e-3f);
}

// A horizontal strip of ten 100-wide items in a 400-wide view (x 300..700), as the battle pass has.
struct StripFixture {
  explicit StripFixture(ReadingOrder order) {
    view.readingOrder = order;
    view.rect = RectTransform::Fixed({0, 0}, {500, 500}, {400, 200});
    view.horizontal = true;
    view.vertical = false;
    // Anchors and pivot are authored at the left edge for both orders; the right-to-left case
    // relies on layout to turn this start edge into the right one.
    view.Content().rect.anchorMin = {0, 0};
    view.Content().rect.anchorMax = {0, 1};
    view.Content().rect.pivot = {0, 0.5f};
    auto& row = view.Content().AddChild<HorizontalLayout>("Row");
    row.rect = RectTransform::Stretch();
    row.stretchCross = true;
    for (int i = 0; i < 10; ++i) items.push_back(&row.AddChild<Image>("Item"));
    for (Image* item : items) item->rect.sizeDelta = {100, 0};
    // Ten items of 100 fill the content exactly, leaving 600 units to scroll in the 400-wide view.
    view.Content().rect.sizeDelta.x = 1000;
    canvas.Layout();
  }
  // Lays out again after the drag so that callers can read the item rectangles straight away.
  void Drag(float dx) {
    PointerEvent drag;
    drag.delta = {dx, 0};
    view.OnDrag(drag);
    canvas.Layout();
  }
  Canvas canvas;
  ScrollView& view = canvas.AddChild<ScrollView>("Strip");
  std::vector<Image*> items;
};

TEST(ReadingOrderTest, AHorizontalListScrollsFromItsStartEdge) {
  struct Case {
    const char* what;
    ReadingOrder order;
    float firstItemX;  // where the first item's centre starts
    float forward;     // the finger's movement that brings later items into view
  };
  // The first item is 100 wide and touches the start edge: 300 to 400 with centre 350, or 600 to
  // 700 with centre 650. Later items come into view as the finger moves left in the first case and
  // right in the second.
  const Case cases[] = {
      {"left to right", ReadingOrder::LeftToRight, 350, -1},
      {"right to left", ReadingOrder::RightToLeft, 650, +1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StripFixture f(c.order);
    const Rect view = f.view.WorldRect();
    EXPECT_NEAR(f.items[0]->WorldRect().Center().x, c.firstItemX, 1e-3f) << "starts scrolled to its start edge";
    // Dragging backwards at the start must do nothing. The following drag of 250 also shows that
    // this blocked movement was not stored up, since the content moves by the full amount.
    f.Drag(-c.forward * 50);
    EXPECT_NEAR(f.items[0]->WorldRect().Center().x, c.firstItemX, 1e-3f) << "nothing before the first item";
    f.Drag(c.forward * 250);
    EXPECT_NEAR(f.items[0]->WorldRect().Center().x, c.firstItemX + c.forward * 250, 1e-3f) << "the content follows the finger";
    f.Drag(c.forward * 5000);
    const Rect last = f.items[9]->WorldRect();
    // The far edge is the view's left side when reading right to left and its right side
    // otherwise, so the compared edges depend on the direction.
    EXPECT_NEAR(c.forward > 0 ? last.min.x : last.max.x, c.forward > 0 ? view.min.x : view.max.x, 1e-3f)
        << "stops with the last item at the far edge";
    f.Drag(-c.forward * 99999);
    EXPECT_NEAR(f.items[0]->WorldRect().Center().x, c.firstItemX, 1e-3f) << "and back, with no gap";
  }
}

TEST(ReadingOrderTest, ContentNarrowerThanTheViewStaysAtTheStartEdge) {
  StripFixture f(ReadingOrder::RightToLeft);
  f.view.Content().rect.sizeDelta.x = 300;
  // Three items of 100 remain, matching the new content width of 300. The view is 100 wider, and
  // that spare room must stay on the left, even after a drag.
  for (std::size_t i = 3; i < f.items.size(); ++i) f.items[i]->SetActive(false);
  f.canvas.Layout();
  f.Drag(120);
  EXPECT_NEAR(f.view.Content().WorldRect().max.x, f.view.WorldRect().max.x, 1e-3f);
  EXPECT_NEAR(f.items[0]->WorldRect().max.x, f.view.WorldRect().max.x, 1e-3f);
}

}  // namespace
}  // namespace Engine::UI
