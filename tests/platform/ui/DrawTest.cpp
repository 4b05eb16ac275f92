/*
 * Checks the triangles, colours and clip rectangles that a canvas produces for its image nodes.
 * Tests change node properties, rebuild the draw list and read positions in window pixels, where y
 * points down, although nodes are placed in canvas units with y up. The base image therefore has
 * one known pixel rectangle that the expected numbers derive from. Covered are partial fills,
 * reading order, opacity inherited through the tree and clipping of children.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Engine::UI {
namespace {

// Area in pixels covered by the draw list's triangles.
float CoveredArea(const Render::UiDrawList& list) {
  float area = 0.0f;
  const auto& v = list.Vertices();
  const auto& idx = list.Indices();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // Half the absolute cross product is the triangle's area, whichever way it winds. Overlapping
    // triangles would be counted twice, so the sum equals the visible area only if the fill has no
    // overlaps.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

class ImageDrawTest : public ::testing::Test {
 protected:
  // The rectangle is centred on (400, 300), so it covers canvas x 200 to 600 and y 200 to 400. At
  // scale 0.5 that is x 100 to 300; flipping y in the 540-pixel window puts the top at 540 - 200 =
  // 340 and the bottom at 540 - 100 = 440.
  ImageDrawTest() : image(canvas.AddChild<Image>("Bar", glm::vec4(1, 0, 0, 1))) {
    canvas.SetScreenSize({960, 540});  // scale 0.5: canvas units are two pixels
    image.rect = RectTransform::Fixed({0, 0}, {400, 300}, {400, 200});  // pixels x 100..300, y 340..440
  }
  // Clearing first makes the result one build only instead of piling up. The returned reference is
  // to the shared list, so the next call overwrites what an earlier result shows.
  const Render::UiDrawList& Draw() {
    list.Clear();
    canvas.BuildDrawList(list);
    return list;
  }
  // The canvas must be declared before the image reference, since members are initialised in this
  // order and the image is created as the canvas's child.
  Canvas canvas;
  Image& image;
  Render::UiDrawList list;
};

TEST_F(ImageDrawTest, PlainImageIsOneQuadInWindowPixels) {
  const auto& l = Draw();
  ASSERT_EQ(l.Vertices().size(), 4u);
  EXPECT_EQ(l.Vertices()[0].position, glm::vec2(100, 340));  // top-left
  EXPECT_EQ(l.Vertices()[2].position, glm::vec2(300, 440));  // bottom-right
  EXPECT_EQ(l.Vertices()[0].color, Render::PackColor({1, 0, 0, 1}));
}

TEST_F(ImageDrawTest, LinearFillsCoverTheirShareFromTheOrigin) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    glm::vec2 min, max;
  };
  // The image is 200 x 100 pixels, so a quarter of its width is 50 and half its height is 50. From
  // the right, that leaves 250 to 300; from the bottom, 390 to 440.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {100, 340}, {150, 440}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {250, 340}, {300, 440}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {100, 390}, {300, 440}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {100, 340}, {300, 390}},
      {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {100, 340}, {300, 440}},  // clamped
  };
  image.filled = true;
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    const auto& l = Draw();
    ASSERT_EQ(l.Vertices().size(), 4u);
    EXPECT_EQ(l.Vertices()[0].position, c.min) << static_cast<int>(c.method) << " " << c.amount;
    EXPECT_EQ(l.Vertices()[2].position, c.max) << static_cast<int>(c.method) << " " << c.amount;
  }
  image.fillAmount = 0.0f;
  // An empty fill adds no geometry at all, not a quad of zero width.
  EXPECT_TRUE(Draw().Empty());
}

TEST_F(ImageDrawTest, ReadingRightToLeftAHorizontalFillGrowsFromTheOtherEnd) {
  image.readingOrder = ReadingOrder::RightToLeft;
  image.filled = true;
  image.fillAmount = 0.25f;
  // Origins swap sides under right-to-left: a fill from Left occupies the right-hand 50 pixels,
  // starting at 250, and one from Right starts at 100.
  const std::pair<FillOrigin, float> cases[] = {{FillOrigin::Left, 250}, {FillOrigin::Right, 100}};
  for (const auto& [origin, left] : cases) {
    image.fillOrigin = origin;
    const auto& l = Draw();
    ASSERT_EQ(l.Vertices().size(), 4u);
    EXPECT_EQ(l.Vertices()[0].position, glm::vec2(left, 340)) << static_cast<int>(origin);
    EXPECT_EQ(l.Vertices()[2].position, glm::vec2(left + 50, 440)) << static_cast<int>(origin);
  }
}

TEST_F(ImageDrawTest, RadialFillCoversTheSweptShare) {
  image.filled = true;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = FillOrigin::RadialTop;
  const float full = 200.0f * 100.0f;
  // At 0.125 the sweep is 45 degrees. From the centre, 50 pixels below the top edge, it cuts off a
  // triangle of 50 * 50 / 2 = 1250 pixels, not an eighth of 20000, which is 2500. Quarter and half
  // sweeps end on the axes, so there the two shares agree.
  for (float amount : {0.125f, 0.25f, 0.4f, 0.5f, 0.9f}) {
    image.fillAmount = amount;
    const float area = CoveredArea(Draw());
    // The swept share of a rectangle's area is not the angle's share; check the quadrant cases
    // exactly and the others by bounds.
    if (amount == 0.25f || amount == 0.5f) {
      EXPECT_NEAR(area, full * amount, 1.0f) << amount;
    } else {
      EXPECT_GT(area, 0.0f);
      EXPECT_LT(area, full);
    }
  }
  // From the top, clockwise, a quarter is the top-right quadrant.
  image.fillAmount = 0.25f;
  // The centre is at (200, 390), so the top-right quadrant has x of at least 200 and, with y
  // pointing down, y of at most 390.
  for (const Render::UiVertex& v : Draw().Vertices()) {
    EXPECT_GE(v.position.x, 200.0f - 1e-3f);
    EXPECT_LE(v.position.y, 390.0f + 1e-3f);
  }
  image.fillClockwise = false;  // counter-clockwise: the top-left quadrant
  for (const Render::UiVertex& v : Draw().Vertices()) EXPECT_LE(v.position.x, 200.0f + 1e-3f);
}

TEST_F(ImageDrawTest, OpacityGroupsMultiplyDownTheTree) {
  canvas.alpha = 1.0f;
  auto& group = canvas.AddChild<Node>("Group");
  group.rect = RectTransform::Stretch();
  group.alpha = 0.5f;
  auto& inner = group.AddChild<Image>("Inner", glm::vec4(0, 1, 0, 0.5f));
  inner.rect = RectTransform::Fixed({0, 0}, {100, 100}, {10, 10});
  const auto& l = Draw();
  // The plain group node draws nothing itself, so the eight vertices are the fixture's image
  // followed by the inner one, whose first vertex is number 4. Its alpha is 0.5 * 0.5 = 0.25.
  ASSERT_EQ(l.Vertices().size(), 8u);
  EXPECT_NEAR(Render::UnpackColor(l.Vertices()[4].color).a, 0.25f, 0.01f);
  group.alpha = 0.0f;
  EXPECT_EQ(Draw().Vertices().size(), 4u);  // the group's subtree is skipped entirely
}

TEST_F(ImageDrawTest, ClippingNodesSetTheScissorForTheirChildren) {
  image.clipChildren = true;
  auto& child = image.AddChild<Image>("Child", glm::vec4(1));
  child.rect = RectTransform::Stretch();
  auto& sibling = canvas.AddChild<Image>("After");
  sibling.rect = RectTransform::Fixed({0, 0}, {10, 10}, {10, 10});
  const auto& l = Draw();
  // The clipping image itself is drawn unclipped, its child is drawn inside the image's pixel
  // rectangle, given as x, y, width and height, and the later sibling is unclipped again. Each
  // change of clip starts a new command.
  ASSERT_EQ(l.Commands().size(), 3u);
  EXPECT_FALSE(l.Commands()[0].clip.enabled);
  EXPECT_TRUE(l.Commands()[1].clip == (Render::ClipRect{true, 100, 340, 200, 100}));
  EXPECT_FALSE(l.Commands()[2].clip.enabled);  // restored after the subtree
}

}  // namespace
}  // namespace Engine::UI
