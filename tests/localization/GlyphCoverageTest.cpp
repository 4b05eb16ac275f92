/*
 * Runs CheckGlyphCoverage, which returns a list of problems, on the shipped translations with the
 * shipped fonts, where the list must be empty, and on two font setups made to fail. One has a
 * single face that lacks some scripts; the other has no Fonts.json at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "localizationviews/GlyphCoverageCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TempDir.h"

namespace {

using Tavrin::Localization::CheckGlyphCoverage;
using ::testing::IsEmpty;

const std::filesystem::path kContent = KORVEX_CONTENT_DIR;

std::string ShippedTable() {
  // LoadText is given a name relative to the content root, so the root has to be set first.
  Engine::Resources::SetContentRoot(kContent);
  const std::string* text = Engine::Resources::LoadText("Localization/Languages", ".csv");
  return text ? *text : std::string();
}

TEST(GlyphCoverage, ShippedFontsDrawEveryShippedText) {
  EXPECT_THAT(CheckGlyphCoverage(ShippedTable(), kContent / "Fonts.json", kContent), IsEmpty());
}

TEST(GlyphCoverage, MissingScriptsAreNamed) {
  Testing::TempDir dir;
  Testing::WriteFile(dir / "Fonts.json",
                     R"({"faces": [{"name": "DejaVuSans", "regular": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]}]})");
  const std::vector<std::string> problems = CheckGlyphCoverage(ShippedTable(), dir / "Fonts.json", dir.Path());
  const auto mentions = [&](const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions(" in Thai) has no glyph in any font"));
  // Either language will do, as the test does not pin which of the two a missing character is
  // reported under.
  EXPECT_TRUE(mentions(" in Japanese) has no glyph in any font") || mentions(" in Chinese) has no glyph in any font"));
  EXPECT_FALSE(mentions(" in Arabic)"));   // DejaVu Sans has the presentation forms
  EXPECT_FALSE(mentions(" in Russian)"));
}

TEST(GlyphCoverage, UnopenableChainIsAProblem) {
  Testing::TempDir dir;
  Engine::LogCapture quiet;
  const std::vector<std::string> problems = CheckGlyphCoverage(",English\nk,a", dir / "Fonts.json", dir.Path());
  // A chain that does not open gives this one problem alone; the text in the table is not reported
  // as well.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].starts_with("the font chain cannot be opened")) << problems[0];
}

}  // namespace
