#pragma once
// A hidden window with a GL renderer for one test, and helpers to look at the rendered pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/DesktopDisplay.h"

namespace Testing {

// A hidden window of the given size for rendering tests. Without a display SDL's offscreen
// driver gives an EGL context on Mesa's software rasteriser.
inline std::unique_ptr<Engine::DesktopDisplay> OpenTestDisplay(int width, int height, std::string* error) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  options.highDpi = false;
  return Engine::DesktopDisplay::Open(options, error);
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  int Brightness() const { return r + g + b; }
};

class ScreenshotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 270;

  void SetUp() override {
    std::string error;
    display_ = OpenTestDisplay(kWidth, kHeight, &error);
    ASSERT_NE(display_, nullptr) << error;
  }

  Engine::Render::Viewport Size() const { return display_->Viewport(); }

  // Renders the frame, reads it back, saves it as <build>/screenshots/<name>.png.
  void RenderAndRead(const Engine::Render::Frame& frame, const std::string& name) {
    display_->Render(frame);
    viewport_ = display_->Viewport();
    ASSERT_TRUE(display_->Renderer().ReadPixels(viewport_, pixels_));
    const std::filesystem::path dir = std::filesystem::path(KORVEX_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(display_->Screenshot((dir / (name + ".png")).string()));
    display_->Present();
  }

  // Pixel at (x, y), origin top-left.
  Rgba At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(viewport_.width) + static_cast<std::size_t>(x)) * 4u;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  // Pixels in [x0, x1) x [y0, y1) for which `pred` holds.
  template <class Pred>
  int Count(int x0, int y0, int x1, int y1, Pred pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += pred(At(x, y)) ? 1 : 0;
    }
    return n;
  }

  std::unique_ptr<Engine::DesktopDisplay> display_;
  Engine::Render::Viewport viewport_;
  std::vector<std::uint8_t> pixels_;
};

inline bool Near(const Rgba& p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Draws an unlit green box in the middle of the default camera's view and reads back the pixel at
// the centre of the display: green when the lit program ran on this context.
inline Rgba CentreOfAGreenBox(Engine::DesktopDisplay& display) {
  const auto box = Engine::Render::Primitives::Box({1, 1, 1});
  Engine::Render::SceneList world;
  Engine::Render::Material green;
  green.color = {0, 1, 0, 1};
  green.unlit = true;
  world.Add(box.get(), green, glm::translate(glm::mat4(1.0f), {0, 0, 3}));
  Engine::Render::Frame frame;
  frame.world = &world;
  display.Render(frame);
  std::vector<std::uint8_t> pixels;
  const Engine::Render::Viewport size = display.Viewport();
  if (!display.Renderer().ReadPixels(size, pixels)) return {};
  const std::size_t centre =
      (static_cast<std::size_t>(size.height / 2) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(size.width / 2)) * 4u;
  return {pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]};
}

}  // namespace Testing
