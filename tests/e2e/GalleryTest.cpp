// The gallery of the menu's windows through the desktop program: a real window (SDL's offscreen
// driver with Mesa when there is no display), one picture per window and language, each with
// something drawn on it, and no layout fault in any language at a desktop's, a phone's or a 4:3
// screen's shape.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "platform/image/Image.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Distinct colours in a picture, sampled on a grid: a blank frame has one or two.
std::size_t SampledColours(const fs::path& png) {
  std::ifstream file(png, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  const auto image = Engine::DecodeImage(bytes, 3);
  if (!image) return 0;
  std::set<int> colours;
  for (int y = 0; y < image->height; y += 9) {
    for (int x = 0; x < image->width; x += 9) {
      const std::uint8_t* p = &image->pixels[(static_cast<std::size_t>(y) * image->width + x) * 3];
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  }
  return colours.size();
}

Testing::ProcessResult RunGallery(const Testing::TempDir& dir, std::vector<std::string> extra) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<std::string> args{KORVEX_GAME_BINARY, "--gallery", (dir / "gallery").string(), "--data-dir",
                                (dir / "data").string(), "--content-dir", KORVEX_CONTENT_DIR, "--seed", "1"};
  args.insert(args.end(), extra.begin(), extra.end());
  return Testing::RunProcess(args);
}

std::size_t WindowCount(const std::string& output) {
  std::smatch match;
  const std::regex summary("gallery: ([0-9]+) windows in ([0-9]+) languages");
  return std::regex_search(output, match, summary) ? std::stoul(match[1]) : 0;
}

// A window's shape in pixels (none: the program's default 1280x720). The canvas follows the shape
// only, so half a phone's 2340x1080 lays out as the phone does at a quarter of the drawing work.
struct Shape {
  const char* name;
  const char* window;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class GalleryTest : public ::testing::TestWithParam<Shape> {};

TEST_P(GalleryTest, EveryWindowInEveryLanguageIsDrawnAndReadsWhole) {
  Testing::TempDir dir;
  std::vector<std::string> extra;
  if (GetParam().window) extra = {"--window", GetParam().window};
  const auto result = RunGallery(dir, extra);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  const std::size_t windows = WindowCount(result.output);
  ASSERT_GE(windows, 10u) << result.output;
  std::size_t languages = 0;
  for (const auto& language : fs::directory_iterator(dir / "gallery")) {
    ++languages;
    std::size_t pictures = 0;
    for (const auto& picture : fs::directory_iterator(language.path())) {
      ++pictures;
      EXPECT_GE(SampledColours(picture.path()), 8u) << picture.path() << " is blank";
    }
    EXPECT_EQ(pictures, windows) << language.path();
  }
  EXPECT_EQ(languages, 12u);
  EXPECT_TRUE(fs::exists(dir / "gallery" / "Arabic" / "MainMenu.png"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, GalleryTest,
                         ::testing::Values(Shape{"Desktop", nullptr}, Shape{"Phone", "1170x540"}, Shape{"FourByThree", "1024x768"}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(GalleryLanguageTest, AnUnknownLanguageIsRefused) {
  Testing::TempDir dir;
  const auto result = RunGallery(dir, {"--lang", "Klingon"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.output.find("no language named 'Klingon'"), std::string::npos) << result.output;
}

}  // namespace
