/*
 * Draws small UI trees through the renderer and checks the pixels that come back. A test adds
 * nodes to the canvas prepared by SetUp, then calls Render, which turns the canvas into a draw
 * list and leaves the frame in the base fixture's pixel buffer. PixelsOf converts a node's
 * rectangle to pixel bounds, and At or Count samples the buffer there. Sampling has to follow
 * Render, because the buffer starts out empty.
 */
#include <filesystem>

#include <stb_image.h>

#include "ScreenshotFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"

namespace Testing {
namespace {

using namespace Engine::UI;
using Engine::Render::Frame;
using Engine::Render::UiDrawList;

class UiScreenshotTest : public ScreenshotTest {
 protected:
  void SetUp() override {
    // Must come first: Size() below reads the display that the base opens.
    ScreenshotTest::SetUp();
    std::string error;
    fonts_ = FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error);
    ASSERT_NE(fonts_, nullptr) << error;
    canvas_.SetFonts(fonts_);
    const auto size = Size();
    canvas_.SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    auto& background = canvas_.AddChild<Image>("Background", glm::vec4(0, 0, 0, 1));
    background.rect = RectTransform::Stretch();
  }

  void Render(const std::string& name) {
    list_.Clear();
    canvas_.BuildDrawList(list_);
    Frame frame;
    frame.ui = &list_;
    RenderAndRead(frame, name);
  }

  // Pixel box of a node (top-left inclusive, bottom-right exclusive).
  struct Box {
    int x0, y0, x1, y1;
  };
  // Canvas y grows upwards and pixel y downwards, so the top-left corner comes from min.x with
  // max.y. The casts cut fractions off (29.6 becomes 29), so a sample right at an edge may fall on
  // either side of it.
  Box PixelsOf(const Node& node) const {
    const glm::vec2 a = canvas_.CanvasToScreen({node.WorldRect().min.x, node.WorldRect().max.y});
    const glm::vec2 b = canvas_.CanvasToScreen({node.WorldRect().max.x, node.WorldRect().min.y});
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)};
  }

  std::shared_ptr<FontLibrary> fonts_;
  Canvas canvas_;
  UiDrawList list_;
};

TEST_F(UiScreenshotTest, BarFillShowsItsColourUpToTheValue) {
  auto& slider = canvas_.AddChild<Slider>("Bar");
  slider.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1600, 120});
  slider.SetRange(0, 100);
  slider.SetValue(30);
  slider.Background().color = {0, 0, 1, 1};
  slider.Fill().color = {1, 0, 0, 1};
  // The handle could otherwise cover the pixels sampled beside the split.
  slider.Handle().SetActive(false);
  Render("ui_bar");
  const Box bar = PixelsOf(slider);
  const int y = (bar.y0 + bar.y1) / 2;
  // Multiplies before dividing, since 30 / 100 alone is 0 in integers. A bar from 40 to 440 splits
  // at 40 + 400 * 30 / 100 = 160.
  const int split = bar.x0 + (bar.x1 - bar.x0) * 30 / 100;
  EXPECT_TRUE(Near(At(bar.x0 + 2, y), 255, 0, 0, 2));
  EXPECT_TRUE(Near(At(split - 2, y), 255, 0, 0, 2));
  EXPECT_TRUE(Near(At(split + 2, y), 0, 0, 255, 2));
  EXPECT_TRUE(Near(At(bar.x1 - 2, y), 0, 0, 255, 2));
  EXPECT_TRUE(Near(At(bar.x0 + 2, bar.y0 - 3), 0, 0, 0, 2));  // above the bar: background
}

TEST_F(UiScreenshotTest, LabelsDrawTheirTextWhereTheyAreAligned) {
  auto& left = canvas_.AddChild<Label>("Left", "Korvex 1.0");
  left.rect = RectTransform::Fixed({0, 1}, {40, -40}, {1840, 200}, {0, 1});
  left.style.fontSize = 120;
  auto& right = canvas_.AddChild<Label>("Right", "<color=#00FF00>100/100</color>");
  right.rect = RectTransform::Fixed({0, 0}, {40, 40}, {1840, 200}, {0, 0});
  right.style.fontSize = 120;
  right.style.align = TextAlign::Right;
  Render("ui_labels");
  const auto white = [](const Rgba& p) { return p.r > 200 && p.g > 200 && p.b > 200; };
  const auto green = [](const Rgba& p) { return p.g > 200 && p.r < 60 && p.b < 60; };
  const Box l = PixelsOf(left), r = PixelsOf(right);
  const int midL = (l.x0 + l.x1) / 2, midR = (r.x0 + r.x1) / 2;
  // Left-aligned white text lies in the left half of its box, nowhere in the right half.
  EXPECT_GT(Count(l.x0, l.y0, midL, l.y1, white), 100);
  EXPECT_EQ(Count(midL, l.y0, l.x1, l.y1, white), 0);
  // Right-aligned green text the other way round.
  EXPECT_GT(Count(midR, r.y0, r.x1, r.y1, green), 100);
  EXPECT_EQ(Count(r.x0, r.y0, midR, r.y1, green), 0);
  // Between the two labels nothing is drawn.
  EXPECT_EQ(Count(0, l.y1 + 2, Size().width, r.y0 - 2, [](const Rgba& p) { return p.Brightness() > 30; }), 0);
}

TEST_F(UiScreenshotTest, ScriptsOfTheFallbackChainAllRender) {
  const char* texts[] = {"\u0416\u0438\u0437\u043D\u044C", "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", "\u4E2D\u6587 \uD55C\uAD6D\uC5B4"};
  std::vector<Label*> labels;
  for (int i = 0; i < 3; ++i) {
    auto& label = canvas_.AddChild<Label>("Text", texts[i]);
    // Rows start 40, 340 and 640 units below the top and are 250 high, which leaves 50 between
    // them, so the counted boxes do not overlap.
    label.rect = RectTransform::Fixed({0, 1}, {40, -40.0f - 300.0f * static_cast<float>(i)}, {1800, 250}, {0, 1});
    label.style.fontSize = 150;
    // The pointers are used after more children were added, so a node has to keep its address
    // while the canvas grows.
    labels.push_back(&label);
  }
  Render("ui_scripts");
  for (Label* label : labels) {
    const Box b = PixelsOf(*label);
    EXPECT_GT(Count(b.x0, b.y0, b.x1, b.y1, [](const Rgba& p) { return p.Brightness() > 600; }), 80) << label->Text();
  }
}

TEST_F(UiScreenshotTest, ScreenshotFilesKeepTheTopRowFirst) {
  auto& top = canvas_.AddChild<Image>("TopStrip", glm::vec4(1, 0, 0, 1));
  top.rect = RectTransform::Fixed({0, 1}, {0, 0}, {1920, 100}, {0, 1});
  Render("ui_orientation");
  const std::filesystem::path file = std::filesystem::path(KORVEX_BINARY_DIR) / "screenshots" / "ui_orientation.png";
  int w = 0, h = 0, n = 0;
  // The 4 asks for four channels whatever the file holds, which fixes the 4-byte pixel stride used
  // below; n receives the file's own count.
  unsigned char* png = stbi_load(file.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, Size().width);
  EXPECT_EQ(h, Size().height);
  EXPECT_EQ(png[0], 255);  // top-left pixel is the red strip
  // Start of the last row: for 480 x 270 that is 269 * 480 * 4 = 516480. With the rows upside down
  // the red strip would be here and png[0] would be 0.
  const std::size_t bottomLeft = static_cast<std::size_t>(h - 1) * static_cast<std::size_t>(w) * 4u;
  EXPECT_EQ(png[bottomLeft], 0);
  stbi_image_free(png);
}

}  // namespace
}  // namespace Testing
