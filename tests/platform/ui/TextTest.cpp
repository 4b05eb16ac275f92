/*
 * Checks the text path of the UI: markup is split into styled runs, UTF-8 is decoded into code
 * points, a chain of font faces supplies glyphs, and a layouter places them as lines in a box. The
 * font tests share one library loaded from Fonts.json, so its glyph cache carries over from one
 * test to the next. Layout is checked mostly through relations between measured results, such as a
 * shift or a ratio, and the last test follows a label down to its vertices in a draw list. Two
 * tests also need the DejaVu font at a fixed system path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "support/TempDir.h"

namespace Engine::UI {
namespace {

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
  const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // A run holds its text, the bold flag, an optional colour and a sprite index, with -1 for no
  // sprite. Closing a colour returns to the enclosing one, so the second "r" is red again after
  // the green "g".
  const Case cases[] = {
      {"plain", {{"plain", false, std::nullopt, -1}}},
      {"<b>bold</b> not", {{"bold", true, std::nullopt, -1}, {" not", false, std::nullopt, -1}}},
      {"a<color=#FF0000>r<color=#00ff00>g</color>r</color>a",
       {{"a", false, std::nullopt, -1}, {"r", false, red, -1}, {"g", false, green, -1}, {"r", false, red, -1},
        {"a", false, std::nullopt, -1}}},
      {"<b><color=#FF0000>x</color></b>", {{"x", true, red, -1}}},
      {"pay 50 <sprite=0>!", {{"pay 50 ", false, std::nullopt, -1}, {"", false, std::nullopt, 0}, {"!", false, std::nullopt, -1}}},
      {"<color=#FF000080>half</color>", {{"half", false, glm::vec4(1, 0, 0, 128.0f / 255.0f), -1}}},
      // Not tags of the set: shown as written.
      {"<i>x</i>", {{"<i>x</i>", false, std::nullopt, -1}}},
      {"a < b > c", {{"a < b > c", false, std::nullopt, -1}}},
      {"</b>x", {{"</b>x", false, std::nullopt, -1}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x", false, std::nullopt, -1}}},
      {"<sprite=-1>", {{"<sprite=-1>", false, std::nullopt, -1}}},
      {"open <b>never closed", {{"open ", false, std::nullopt, -1}, {"never closed", true, std::nullopt, -1}}},
      {"unterminated <b", {{"unterminated <b", false, std::nullopt, -1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseRichText(c.text), c.runs) << c.text;
  }
  // Stripping drops the sprite tag without leaving a placeholder.
  EXPECT_EQ(StripRichText("<b>1</b>/<color=#FFFFFF>2</color><sprite=0>"), "1/2");
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // A malformed sequence yields a single U+FFFD here, however many bytes it spans: the three-byte
  // surrogate and the two-byte tail each give one.
  const Case cases[] = {
      {"A\xC3\xA9", U"A\u00E9"},
      {"\xE0\xB8\x81", U"\u0E01"},           // Thai ko kai
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC0\xAF", U"\uFFFD"},               // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD"},           // a UTF-16 surrogate
      {"\xFFx", U"\uFFFDx"},
      {"ab\xE0\xB8", U"ab\uFFFD"},           // cut short at the end
  };
  for (const Case& c : cases) {
    std::u32string got;
    // NextCodepoint moves the index past what it consumed, so the loop has no increment of its
    // own. A decoder that failed to advance on a bad byte would never leave it.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.expected);
  }
}

class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    fonts_ = FontLibrary::Load(std::filesystem::path(KORVEX_CONTENT_DIR) / "Fonts.json", KORVEX_CONTENT_DIR, &error);
    ASSERT_NE(fonts_, nullptr) << error;
  }
  // The pointer is static and would otherwise hold the library until the program exits.
  static void TearDownTestSuite() { fonts_.reset(); }

  // The sprite list holds just the coin, so <sprite=0> finds a picture and any higher index does
  // not.
  TextLayout Lay(std::string_view text, TextStyle style, glm::vec2 box) {
    TextLayout out;
    const std::vector<Sprite> sprites{DefaultSprites::Coin()};
    layouter_.Layout(*fonts_, text, style, box, 1.0f, sprites, out);
    return out;
  }

  static std::shared_ptr<FontLibrary> fonts_;
  TextLayouter layouter_;
};
// The static member is only declared in the class; without this definition the tests would not
// link.
std::shared_ptr<FontLibrary> FontTest::fonts_;

TEST_F(FontTest, TheChainCoversEveryScriptOfTheGame) {
  ASSERT_EQ(fonts_->FaceCount(), 4u);
  struct Case {
    char32_t cp;
    const char* face;
  };
  // The face is chosen per character, not per script: one Arabic presentation form comes from
  // DejaVuSans and another from NotoSansArabic.
  const Case cases[] = {
      {U'A', "DejaVuSans"},       {U'\u0416', "DejaVuSans"},        // Cyrillic
      {U'\uFEB5', "DejaVuSans"},  // Arabic presentation form (shaped text)
      {U'\uFC60', "NotoSansArabic"},  // a vowel-mark ligature only shown with the marks on
      {U'\u0E01', "NotoSansThai"}, {U'\u4E2D', "DroidSansFallback"},  // CJK
      {U'\uD55C', "DroidSansFallback"},                                // Hangul
      {U'\u3042', "DroidSansFallback"},                                // Hiragana
  };
  for (const Case& c : cases) {
    const int face = fonts_->FaceFor(c.cp);
    // Rules out -1 before the cast to size_t below, which would turn it into a huge index.
    ASSERT_GE(face, 0) << static_cast<std::uint32_t>(c.cp);
    EXPECT_EQ(fonts_->FaceName(static_cast<std::size_t>(face)), c.face) << static_cast<std::uint32_t>(c.cp);
  }
  EXPECT_EQ(fonts_->FaceFor(U'\U000E0001'), -1);  // a tag character no face has
}

TEST_F(FontTest, GlyphsAreCachedAndBoldIsWider) {
  const GlyphInfo& a = fonts_->Glyph(U'W', 40, false);
  // Counted after the first lookup, which may itself add an entry, so the repeated lookup has to
  // leave the number unchanged.
  const std::size_t cached = fonts_->CachedGlyphCount();
  EXPECT_EQ(&fonts_->Glyph(U'W', 40, false), &a);
  EXPECT_EQ(fonts_->CachedGlyphCount(), cached);
  ASSERT_NE(a.page, nullptr);
  EXPECT_GT(a.width, 20);
  // The reference is read again after the bold lookup may have added an entry, so cached glyphs
  // must keep their address while the cache grows.
  EXPECT_GT(fonts_->Glyph(U'W', 40, true).advance, a.advance);
  // Thai has a bold file, CJK is thickened: both come out wider than regular.
  EXPECT_GT(fonts_->Glyph(U'\u4E2D', 40, true).width, fonts_->Glyph(U'\u4E2D', 40, false).width);
  EXPECT_EQ(fonts_->Glyph(U' ', 40, false).page, nullptr);  // no pixels, but an advance
  EXPECT_GT(fonts_->Glyph(U' ', 40, false).advance, 0.0f);
}

TEST_F(FontTest, MissingFontFilesAreReported) {
  LogCapture log;
  std::string error;
  // When no face can be opened the result is null, not an empty library.
  EXPECT_EQ(FontLibrary::FromFaces({{"Nope", {"/nonexistent/a.ttf"}, {}}}, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(log.Contains("no file found for font Nope"));
  EXPECT_EQ(FontLibrary::Load("/nonexistent/Fonts.json", "/", &error), nullptr);
  // One face missing: the rest of the chain still works.
  auto partial = FontLibrary::FromFaces(
      {{"Nope", {"/nonexistent/a.ttf"}, {}}, {"DejaVuSans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, {}}}, &error);
  ASSERT_NE(partial, nullptr);
  // A face that fails to open takes up no slot in the chain.
  EXPECT_EQ(partial->FaceCount(), 1u);
}

TEST_F(FontTest, DamagedFontFilesAreLoggedOnceAndTheNextCandidateServes) {
  const std::filesystem::path good = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  Testing::TempDir dir;
  std::ifstream in(good, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The cut file still begins like a real font, while the garbage is wrong from its first byte.
  // Both must be detected, but only the first is reported as cut off.
  const auto cut = Testing::WriteFile(dir / "Cut.ttf", std::string_view(bytes).substr(0, bytes.size() / 2));
  const auto garbage = Testing::WriteFile(dir / "Garbage.ttf", std::string(4096, 'x'));
  LogCapture log;
  // The good file comes last, so both damaged candidates have to be opened and rejected before it
  // serves.
  auto fonts = FontLibrary::FromFaces({{"DejaVuSans", {cut, garbage, good}, {}}});
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts->FaceCount(), 1u);
  ASSERT_EQ(fonts->DamagedFiles().size(), 2u);
  EXPECT_NE(fonts->DamagedFiles()[0].find("Cut.ttf is damaged: cut off"), std::string::npos) << fonts->DamagedFiles()[0];
  EXPECT_NE(fonts->DamagedFiles()[1].find("Garbage.ttf is damaged"), std::string::npos) << fonts->DamagedFiles()[1];
  EXPECT_EQ(log.Count("is damaged"), 2u);
  EXPECT_GE(fonts->FaceFor(U'A'), 0);
  EXPECT_EQ(log.Count("is damaged"), 2u) << "logged when opened, not per glyph";
}

TEST_F(FontTest, AlignmentPlacesLinesInTheBox) {
  TextStyle style;
  style.fontSize = 40;
  style.wrap = false;
  const glm::vec2 box(600, 100);
  const TextLayout left = Lay("Score 10", style, box);
  ASSERT_EQ(left.LineCount(), 1);
  const float width = left.lines[0].width;
  // A layout that measured nothing would have width 0 and still satisfy the right and centre
  // arithmetic below, so a real width is required first.
  EXPECT_GT(width, 100.0f);
  EXPECT_EQ(left.lines[0].left, 0.0f);
  style.align = TextAlign::Right;
  const TextLayout right = Lay("Score 10", style, box);
  EXPECT_NEAR(right.lines[0].left + width, 600.0f, 1e-3f);
  // The last glyph ends at (or within a bearing of) the right edge.
  EXPECT_NEAR(right.glyphs.back().max.x, 600.0f, 6.0f);
  EXPECT_GT(right.glyphs.front().min.x, 300.0f);
  style.align = TextAlign::Center;
  EXPECT_NEAR(Lay("Score 10", style, box).lines[0].left, (600.0f - width) * 0.5f, 1e-3f);
  // Trailing spaces do not push right-aligned text off the edge.
  style.align = TextAlign::Right;
  EXPECT_NEAR(Lay("Score 10   ", style, box).lines[0].left, right.lines[0].left, 1e-3f);
}

TEST_F(FontTest, VerticalAlignmentMovesTheBlock) {
  TextStyle style;
  style.fontSize = 40;
  const glm::vec2 box(600, 300);
  // Only differences between baselines are compared, so the font's own metrics cancel out.
  const float top = Lay("X", style, box).lines[0].baseline;
  style.verticalAlign = VerticalAlign::Bottom;
  const TextLayout bottom = Lay("X", style, box);
  // Baselines grow downwards, and the block moves by the free height. A block 48 units high would
  // move 252 for Bottom and 126 for Middle.
  EXPECT_NEAR(bottom.lines[0].baseline - top, 300.0f - bottom.size.y, 1e-3f);
  style.verticalAlign = VerticalAlign::Middle;
  EXPECT_NEAR(Lay("X", style, box).lines[0].baseline - top, (300.0f - bottom.size.y) * 0.5f, 1e-3f);
}

TEST_F(FontTest, WrappingBreaksBetweenWordsAndKeepsLinesInsideTheBox) {
  TextStyle style;
  style.fontSize = 40;
  // Measured in a box far too wide to wrap, so the test does not depend on the font's exact
  // metrics.
  const float wordWidth = Lay("battle", style, {10000, 100}).lines[0].width;
  // Room for two words and the space between them, but not for three words, so five words fall
  // into lines of two, two and one.
  const glm::vec2 box(wordWidth * 2.5f, 1000);
  const TextLayout wrapped = Lay("battle battle battle battle battle", style, box);
  ASSERT_EQ(wrapped.LineCount(), 3);  // two words fit a line
  for (const TextLine& line : wrapped.lines) EXPECT_LE(line.width, box.x + 1e-3f);
  EXPECT_NEAR(wrapped.lines[2].width, wordWidth, 1e-3f);
  EXPECT_GT(wrapped.lines[1].baseline, wrapped.lines[0].baseline);
  // Wrapped lines do not begin with the space they broke at.
  EXPECT_EQ(wrapped.lines[1].left, 0.0f);
  EXPECT_NEAR(wrapped.glyphs[12].min.x, wrapped.glyphs[0].min.x, 1e-3f);  // first 'b' of line 2
  // Without wrapping it is one long line.
  style.wrap = false;
  EXPECT_EQ(Lay("battle battle battle battle battle", style, box).LineCount(), 1);
}

TEST_F(FontTest, LongWordsNewlinesAndUnspacedScriptsBreakToo) {
  TextStyle style;
  style.fontSize = 40;
  // There is no space to break at, so the word itself has to be split.
  const TextLayout word = Lay("Supercalifragilistic", style, {150, 1000});
  EXPECT_GT(word.LineCount(), 2);
  for (const TextLine& line : word.lines) EXPECT_LE(line.width, 150.0f + 1e-3f);
  // The empty line between the two newlines counts as well.
  EXPECT_EQ(Lay("one\ntwo\n\nfour", style, {1000, 1000}).LineCount(), 4);
  const TextLayout thai = Lay("\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", style, {120, 1000});
  EXPECT_GT(thai.LineCount(), 1);
  for (const TextLine& line : thai.lines) EXPECT_LE(line.width, 120.0f + 1e-3f);
  const TextLayout chinese = Lay("\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587\u4E2D\u6587", style, {100, 1000});
  // Two characters take 80 of the 100 units and a third would need 120, so eight characters make
  // four lines.
  EXPECT_EQ(chinese.LineCount(), 4);  // two 40-unit characters a line
}

TEST_F(FontTest, RichTextColoursGlyphsAndPlacesTheCoin) {
  TextStyle style;
  style.fontSize = 40;
  style.color = {1, 1, 1, 1};
  const TextLayout layout = Lay("<color=#FF0000>5</color>0 <sprite=0>", style, {1000, 100});
  // The glyphs are "5", "0" and the coin; the space only moves the coin along.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(layout.glyphs[1].color, glm::vec4(1, 1, 1, 1));
  const PlacedGlyph& coin = layout.glyphs[2];
  EXPECT_TRUE(coin.sprite);
  EXPECT_EQ(coin.texture, DefaultSprites::Coin().image);
  EXPECT_GT(coin.min.x, layout.glyphs[1].max.x);
  EXPECT_GT(coin.max.x - coin.min.x, 20.0f);
  // A sprite index with no picture takes its place in the line but draws nothing.
  EXPECT_EQ(Lay("<sprite=7>", style, {1000, 100}).glyphs.size(), 0u);
}

TEST_F(FontTest, LabelsRasteriseForTheCanvasScale) {
  Canvas canvas;
  canvas.SetFonts(fonts_);
  auto& label = canvas.AddChild<Label>("Title", "10/100");
  label.rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {600, 100});
  label.style.fontSize = 50;
  Render::UiDrawList list;
  canvas.SetScreenSize({960, 540});
  canvas.BuildDrawList(list);
  // "10/100" has six characters, each drawn as a quad of four vertices.
  ASSERT_EQ(list.Vertices().size(), 6u * 4u);
  // Vertices 0 and 2 lie at the top and bottom of the first quad, so their distance in y is the
  // height of the first glyph.
  const float smallHeight = list.Vertices()[2].position.y - list.Vertices()[0].position.y;
  // Cleared so that indices 0 and 2 read the first glyph of the next build, not of this one.
  list.Clear();
  canvas.SetScreenSize({3840, 2160});  // four times the pixels per unit
  canvas.BuildDrawList(list);
  const float bigHeight = list.Vertices()[2].position.y - list.Vertices()[0].position.y;
  // Both screen sides grow by four, so the glyph must be about four times as tall; ratios from
  // 3.65 to 4.35 pass.
  EXPECT_NEAR(bigHeight / smallHeight, 4.0f, 0.35f);
  label.SetText("<b>20</b>/100");
  list.Clear();
  canvas.BuildDrawList(list);
  // Without its tags the text is "20/100", again six characters. Tags drawn as text, or bold made
  // from extra quads, would raise the count.
  EXPECT_EQ(list.Vertices().size(), 6u * 4u);
}

}  // namespace
}  // namespace Engine::UI
