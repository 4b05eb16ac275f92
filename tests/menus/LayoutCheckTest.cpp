// The layout check on small hand-built screens: a caption that fits its own box can still be covered
// by a neighbour, run into one, hang out of its panel or leave the screen, a button can lie under
// another control, and each is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "menus/LayoutCheck.h"
#include "menus/MenuLook.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {
namespace {

using Engine::UI::Image;
using Engine::UI::Node;
using Engine::UI::RectTransform;

// Canvas units from the bottom-left corner of the 1920x1080 reference screen.
RectTransform At(float x, float y, float width, float height) {
  // The last pair makes x, y the box's own bottom-left corner: At(220, 500, 600, 60) covers 220 to
  // 820 across and 500 to 560 up. Inside a parent the same numbers count from the parent's corner.
  return RectTransform::Fixed({0, 0}, {x, y}, {width, height}, {0, 0});
}

// Builds a screen out of captions and boxes under one window, lays it out and hands the result to
// the layout check. The fonts come from the real content directory, so a caption is as wide as its
// glyphs make it and the cases depend on true text widths. Each test compares the faults found
// with the one it expects, or with none.
class LayoutCheckTest : public ::testing::Test {
 protected:
  LayoutCheckTest() {
    std::string error;
    fonts_ = Engine::UI::FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error);
    // An EXPECT, because googletest's ASSERT macros return from the function and cannot be used in
    // a constructor.
    EXPECT_NE(fonts_, nullptr) << error;
    canvas_.SetScreenSize({1920, 1080});
    canvas_.SetFonts(fonts_);
    // The window fills the canvas, so coordinates given to its direct children are screen
    // coordinates.
    window_.rect = RectTransform::Stretch();
  }

  // A left-aligned caption, 36 units high, in a box far wider than its text.
  static Look::FittedLabel& Caption(Node& parent, float x, float y, std::string text = "Music volume") {
    auto& label = parent.AddChild<Look::FittedLabel>("Caption", std::move(text));
    label.rect = At(x, y, 700, 60);
    label.baseFontSize = 36;
    label.style.align = Engine::UI::TextAlign::Left;
    label.style.verticalAlign = Engine::UI::VerticalAlign::Middle;
    label.style.wrap = false;
    return label;
  }
  static Image& Box(Node& parent, const char* name, const RectTransform& rect) {
    // Opaque by default, so a box hides what it is drawn over; cases that need a veil or a clear
    // cover lower the alpha afterwards.
    auto& image = parent.AddChild<Image>(name, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
    image.rect = rect;
    return image;
  }

  std::vector<LayoutFault> Check() {
    // The check reads laid-out rectangles, so layout has to run first or nodes just added would
    // not have their places yet.
    canvas_.Layout();
    return FindLayoutFaults(window_, canvas_.WorldRect(), *fonts_, canvas_.Scale());
  }

  std::shared_ptr<Engine::UI::FontLibrary> fonts_;
  Engine::UI::Canvas canvas_;
  // Has to stay declared after canvas_: members are initialised in declaration order, and this one
  // is created inside the canvas.
  Node& window_ = canvas_.AddChild<Node>("Window");
};

TEST_F(LayoutCheckTest, ACaptionUnderItsSliderFitsItsBoxYetIsCovered) {
  Node& row = window_.AddChild<Node>("Row");
  row.rect = RectTransform::Stretch();
  Caption(row, 100, 500);
  Box(row, "Slider", At(220, 500, 600, 60));  // starts inside the caption's text
  const auto faults = Check();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].kind, LayoutFaultKind::Covered) << "the text fits its own box: only its neighbour shows the fault";
  EXPECT_EQ(faults[0].path, "Window/Row/Caption");
  EXPECT_EQ(faults[0].other, "Window/Row/Slider");
  EXPECT_EQ(Describe(faults[0]), "Window/Row/Caption \"Music volume\" is covered by Window/Row/Slider");
}

TEST_F(LayoutCheckTest, EachKindOfFaultAndTheLayoutsThatAreFine) {
  struct Case {
    const char* name;
    std::function<void(Node&)> build;
    std::optional<LayoutFaultKind> fault;  // none: the layout is fine
    // Stays empty for faults that involve no second node, such as text too long for its box or a
    // button past the screen's edge, and is compared as such.
    const char* other = "";
  };
  // Each layout breaks at most one rule, so one fault at most is expected. For example, the button
  // at 1800 with width 300 ends at 2100, past the 1920 screen, and the panel at 80 with width 150
  // ends at 230, before the caption's text does.
  const Case cases[] = {
      {"a slider clear of the caption", [](Node& w) { Caption(w, 100, 500); Box(w, "Slider", At(900, 500, 600, 60)); }, {}},
      {"a caption on a panel that carries it whole",
       [](Node& w) { Box(w, "Panel", At(50, 450, 900, 160)); Caption(w, 100, 500); }, {}},
      {"a caption reaching over a button drawn before it",
       [](Node& w) { Box(w, "Button", At(220, 480, 300, 100)); Caption(w, 100, 500); }, LayoutFaultKind::RunsInto,
       "Window/Button"},
      {"a caption hanging out of the panel it sits on",
       [](Node& w) { Caption(Box(w, "Panel", At(80, 480, 150, 100)), 100, 500); }, LayoutFaultKind::LeavesBox,
       "Window/Panel"},
      {"two captions over each other", [](Node& w) { Caption(w, 100, 500); Caption(w, 150, 510, "Effects"); },
       LayoutFaultKind::Covered, "Window/Caption"},
      {"a button partly under a panel drawn after it",
       [](Node& w) {
         // The button fills its panel, from 900 to 1200 across, and the next panel starts at 1150,
         // so its last 50 units are hidden.
         Box(w, "Equipped", At(900, 100, 300, 150)).AddChild<Engine::UI::Button>("Slot").rect = RectTransform::Stretch();
         Box(w, "Characteristics", At(1150, 0, 700, 1080));
       },
       LayoutFaultKind::Covered, "Window/Characteristics"},
      {"a button with its own icon on it, under a veil over all of it",
       [](Node& w) {
         auto& button = w.AddChild<Engine::UI::Button>("Button");
         button.rect = At(900, 100, 300, 150);
         // The icon is a child of the button, so lying on top of it is no fault. The veil spans
         // 880 to 1220 and 80 to 270, which takes in the whole button with 20 units to spare on
         // each side.
         Box(button, "Icon", At(20, 20, 100, 100));
         Box(w, "Lock", At(880, 80, 340, 190)).color.a = 0.5f;
       },
       {}},
      {"a button past the screen's right edge", [](Node& w) { Box(w, "Button", At(1800, 500, 300, 100)); },
       LayoutFaultKind::OffScreen},
      {"a caption longer than its box",
       [](Node& w) { Caption(w, 100, 500, std::string(80, 'W')); }, LayoutFaultKind::Overflow},
      {"a hidden or transparent cover",
       [](Node& w) {
         Caption(w, 100, 500);
         // Both covers sit exactly where the slider hid the caption in the test above, so only
         // being inactive or fully transparent makes this layout fine.
         Box(w, "Hidden", At(220, 500, 600, 60)).SetActive(false);
         Box(w, "Clear", At(220, 500, 600, 60)).color.a = 0.0f;
       },
       {}},
      {"a caption scrolled out of a clipping view over a neighbour",
       [](Node& w) {
         Node& view = w.AddChild<Node>("View");
         view.rect = At(100, 420, 800, 400);
         view.clipChildren = true;
         // On screen the caption's box spans 320 to 380 up, below the view's lower edge at 420 and
         // inside the footer's 100 to 400. The view clips it away, so there is no visible text for
         // the footer to cover.
         Caption(view, 0, -100);  // below the view, under the footer drawn after it
         Box(w, "Footer", At(100, 100, 800, 300));
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (window_.ChildCount() > 0) window_.Child(0).Destroy();
    canvas_.Layout();  // frees what the previous case built
    c.build(window_);
    const auto faults = Check();
    if (!c.fault) {
      // Lists all the unexpected faults by description, not just their number, then moves on to
      // the next case.
      for (const auto& f : faults) ADD_FAILURE() << Describe(f);
      continue;
    }
    // An ASSERT, since the lines below read faults[0]. The message looks at the list only when it
    // is not empty, because it is built when the count is 0 as well.
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : Describe(faults[0]));
    EXPECT_EQ(faults[0].kind, *c.fault) << Describe(faults[0]);
    EXPECT_EQ(faults[0].other, c.other) << Describe(faults[0]);
  }
}

}  // namespace
}  // namespace Source::Scripts::UI
