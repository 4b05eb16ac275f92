// The desktop program draws each map: a real window (SDL's offscreen driver with Mesa when there is
// no display), a screenshot after some frames, and checks of what must be on it.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProcessRun.h"
#include "platform/image/Image.h"
#include "support/TempDir.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const Engine::Image& image, int x, int y) {
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * image.channels];
  return {p[0], p[1], p[2]};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Rgb SkyOf(const std::string& map) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/Maps/" + map + ".json");
  const auto json = nlohmann::json::parse(in);
  const auto& sky = json["environment"]["skyColor"];
  auto channel = [](double linear) { return static_cast<int>(std::lround(linear * 255.0)); };
  return {channel(sky[0]), channel(sky[1]), channel(sky[2])};
}

class MapScreenshotTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MapScreenshotTest, SkyAboveAndLitGeometryInView) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Testing::TempDir dir;
  const std::string shot = (dir / "map.png").string();
  const auto result = Testing::RunProcess({KORVEX_GAME_BINARY, "--scene", GetParam(), "--frames", "20", "--screenshot",
                                           shot, "--data-dir", dir.Path().string(), "--content-dir", KORVEX_CONTENT_DIR});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::ifstream file(shot, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  std::string error;
  const auto image = Engine::DecodeImage(bytes, 3, &error);
  ASSERT_TRUE(image) << error;

  // Distinct colours across the middle band: walls, floor and cover, shaded differently.
  int changes = 0;
  const int y = image->height * 3 / 5;
  for (int x = 1; x < image->width; ++x) changes += Distance(PixelAt(*image, x, y), PixelAt(*image, x - 1, y)) > 12;
  EXPECT_GE(changes, 2) << "a uniform row: nothing drawn";
  // The top of the picture shows sky (possibly fogged), or a ceiling indoors: either way it differs
  // from the bottom, which is ground.
  const Rgb top = PixelAt(*image, image->width / 2, 2);
  const Rgb bottom = PixelAt(*image, image->width / 2, image->height - 3);
  EXPECT_GT(Distance(top, bottom), 20) << "top and bottom look the same";
  if (std::string(GetParam()) == "Outpost") {
    EXPECT_LT(Distance(top, SkyOf(GetParam())), 60) << "the open map shows its sky";
  }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapScreenshotTest, ::testing::Values("Warehouse", "Town", "Outpost", "Complex"));

}  // namespace
