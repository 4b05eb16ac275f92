// The desktop program's normal start: the window opens on a worker thread while the start-up runs
// and the menu is built, then the main thread takes the window over and draws. A hand-over that
// fails falls back to a headless run, and a menu built for the wrong screen misses its corners, so
// both are looked for on the picture of the menu.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "platform/image/Image.h"
#include "support/TempDir.h"

namespace {

bool Has(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

// Pixels of the quick-battle button's orange in the given part of the picture.
int OrangePixels(const Engine::Image& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * image.channels];
      count += p[0] > 200 && p[1] > 120 && p[1] < 190 && p[2] < 80;
    }
  }
  return count;
}

TEST(DesktopStartTest, TheStartRunsBesideTheOpeningWindowAndTheMenuFillsIt) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Testing::TempDir dir;
  const std::string shot = (dir / "menu.png").string();
  const auto run = Testing::RunProcess({KORVEX_GAME_BINARY, "--frames", "30", "--window", "1024x576", "--screenshot", shot,
                                        "--data-dir", dir.Path().string(), "--content-dir", KORVEX_CONTENT_DIR});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(Has(run.output, "running headless")) << run.output;
  EXPECT_TRUE(Has(run.output, "[DesktopFrontend] MainMenu on screen")) << run.output;

  std::ifstream file(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  std::string error;
  const auto image = Engine::DecodeImage(bytes, 3, &error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1024);
  ASSERT_EQ(image->height, 576);
  // The quick-battle button sits in the bottom right corner of the window's own size.
  const int corner = OrangePixels(*image, image->width * 2 / 3, image->height * 4 / 5, image->width, image->height);
  EXPECT_GT(corner, image->width * image->height / 100) << "no quick-battle button in the bottom right corner";
}

}  // namespace
