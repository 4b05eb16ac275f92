/*
 * Renders the start screen on a 960x540 test display and judges it by the pixels read back. A test
 * sets up the scene components, then Shoot syncs the nodes, draws them, keeps the pixels and
 * writes a PNG. At and BrightPixels look into those kept pixels, so they mean something only after
 * Shoot. Colours are checked against bounds, not exact values.
 */
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/window/ScreenshotFixture.h"
#include "startupscreen/StartupScreen.h"
#include "support/EngineFixture.h"

namespace Source::Scripts::Startup {
namespace {

class StartupScreenshotTest : public Testing::EngineFixture {
 protected:
  // ASSERT macros return from the enclosing function, which a constructor does not allow, so the
  // steps that can fail live here. A fatal failure in SetUp makes GoogleTest skip the test body.
  void SetUp() override {
    std::string error;
    display_ = Testing::OpenTestDisplay(960, 540, &error);
    ASSERT_NE(display_, nullptr) << error;
    fonts_ = Engine::UI::FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error);
    ASSERT_NE(fonts_, nullptr) << error;
    canvas_.SetFonts(fonts_);
    canvas_.SetScreenSize({960, 540});
    Engine::GameObject& screen = Engine::GameObject::Create("StartScreen");
    view_ = &screen.AddComponent<StartupView>();
    bar_ = &Engine::GameObject::Create("ProgressBar", &screen.transform()).AddComponent<StartupBar>();
    popupObject_ = &Engine::GameObject::Create("UpdatePopup", &screen.transform());
    popupObject_->AddComponent<UpdatePopup>();
    popupObject_->SetActive(false);
  }

  // Sync comes first so that the draw list is built from the components' current state.
  void Shoot(StartupScreen& screen, const std::string& name) {
    screen.Sync();
    list_.Clear();
    canvas_.BuildDrawList(list_);
    Engine::Render::Frame frame;
    frame.ui = &list_;
    display_->Render(frame);
    // Kept together with the pixels, because At and BrightPixels use its width as the row length
    // when they compute an index.
    viewport_ = display_->Viewport();
    ASSERT_TRUE(display_->Renderer().ReadPixels(viewport_, pixels_));
    const std::filesystem::path dir = std::filesystem::path(KORVEX_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(display_->Screenshot((dir / (name + ".png")).string()));
  }
  // Returns the RGBA bytes under a canvas point. Pixels are stored row by row, four bytes each:
  // with a 960 wide viewport, screen point (10, 2) starts at byte (2 * 960 + 10) * 4 = 7720. There
  // is no range check, so the point must lie on the screen.
  glm::ivec4 At(const glm::vec2& canvasPoint) const {
    const glm::vec2 s = canvas_.CanvasToScreen(canvasPoint);
    const std::size_t i = (static_cast<std::size_t>(s.y) * static_cast<std::size_t>(viewport_.width) + static_cast<std::size_t>(s.x)) * 4u;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  // Bright pixels inside a node's rectangle (text on the dark screen).
  int BrightPixels(const Engine::UI::Node& node) const {
    const Engine::UI::Rect& r = node.WorldRect();
    // Canvas y grows upwards and screen y downwards, so min x with max y is the top left corner
    // and max x with min y the bottom right. Swapping the two y values would leave the loop
    // without rows and the count at 0.
    const glm::vec2 a = canvas_.CanvasToScreen({r.min.x, r.max.y}), b = canvas_.CanvasToScreen({r.max.x, r.min.y});
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(viewport_.width) + static_cast<std::size_t>(x)) * 4u;
        // Red, green and blue are summed and alpha is left out: a grey of 101 gives 303 and
        // counts, a grey of 100 gives 300 and does not.
        n += pixels_[i] + pixels_[i + 1] + pixels_[i + 2] > 300 ? 1 : 0;
      }
    }
    return n;
  }

  std::unique_ptr<Engine::DesktopDisplay> display_;
  std::shared_ptr<Engine::UI::FontLibrary> fonts_;
  Engine::UI::Canvas canvas_;
  Engine::Render::UiDrawList list_;
  Engine::Render::Viewport viewport_;
  std::vector<std::uint8_t> pixels_;
  StartupView* view_ = nullptr;
  StartupBar* bar_ = nullptr;
  Engine::GameObject* popupObject_ = nullptr;
};

TEST_F(StartupScreenshotTest, ProgressTitleVersionAndFooterAreOnScreen) {
  StartupScreen screen(canvas_);
  view_->Init();
  bar_->Setup(0, 100);
  bar_->Process(10);
  Frames(2);
  bar_->Process(60);
  // Gives the bar time to finish its run, so the picture shows it resting at 60.
  Seconds(1.0f);
  Shoot(screen, "startup_screen");
  const Engine::UI::Rect bar = screen.ProgressBar().WorldRect();
  const float y = bar.Center().y;
  // Fill (accent orange) up to 60 %, track after it.
  const glm::ivec4 filled = At({bar.min.x + bar.Width() * 0.55f, y});
  // Both samples sit 5 % of the bar's width away from the 60 % edge, so rounding to whole pixels
  // cannot move them across it.
  const glm::ivec4 empty = At({bar.min.x + bar.Width() * 0.65f, y});
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.b, 80);
  EXPECT_LT(empty.r, 80);
  EXPECT_EQ(screen.Title().Text(), "60/100");
  EXPECT_GT(BrightPixels(screen.Title()), 150);
  EXPECT_GT(BrightPixels(screen.Version()), 50);
  EXPECT_GT(BrightPixels(screen.Copyright()), 50);
}

TEST_F(StartupScreenshotTest, TheUpdatePopupCoversTheScreen) {
  StartupScreen screen(canvas_);
  view_->Init();
  bar_->Setup(0, 100);
  popupObject_->GetComponent<UpdatePopup>()->Show();
  Shoot(screen, "startup_update_popup");
  // The button must be more than 200 canvas units wide for this point, 100 to the right of its
  // centre, to lie on it.
  const glm::ivec4 button = At(screen.UpdateButton().WorldRect().Center() + glm::vec2(100, 0));
  EXPECT_GT(button.r, 200);  // the accent-coloured OK button
  EXPECT_GT(button.g, 120);
  const glm::ivec4 shaded = At({60, 540});
  EXPECT_LT(shaded.r + shaded.g + shaded.b, 40);  // the dimmed screen around the panel
  EXPECT_EQ(shaded.a, 255);  // translucent layers never make the picture itself see-through
}

}  // namespace
}  // namespace Source::Scripts::Startup
