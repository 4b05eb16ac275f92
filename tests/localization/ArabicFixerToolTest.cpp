#include "localization/ArabicFixerTool.h"

#include <gtest/gtest.h>

#include <climits>

#include "localization/ArabicFixer.h"
#include "localization/ArabicTable.h"
#include "platform/core/ResetRegistry.h"
#include "platform/unicode/Unicode.h"

namespace {

using namespace Tavrin::Localization;
using Engine::Unicode::DecodeUtf8;
using Engine::Unicode::EncodeUtf8;

// Code points as "U+XXXX" words, so that a failure shows which glyph went wrong.
std::string Spell(std::u32string_view text) { return Engine::Unicode::CodePointNames(text); }

class ArabicShaping : public ::testing::Test {
 protected:
  void TearDown() override { Engine::ResetRegistry::ResetAll(); }
};

struct LineCase {
  const char* name;
  std::u32string line;
  std::u32string shaped;  // visual order, left to right
};

TEST_F(ArabicShaping, FixLine) {
  const LineCase cases[] = {
      {"ba ta noon joins", U"\u0628\u062A\u0646", U"\uFEE6\uFE98\uFE91"},
      {"lam alef alone", U"\u0644\u0627", U"\uFEFB"},
      {"lam alef after ba", U"\u0628\u0644\u0627", U"\uFEFC\uFE91"},
      {"lam with hamza-above alef", U"\u0644\u0623", U"\uFEF7"},
      {"lam with madda alef after ba", U"\u0628\u0644\u0622", U"\uFEF6\uFE91"},
      {"lam hamza-below alef", U"\u0644\u0625", U"\uFEF9"},
      {"dal does not join forward", U"\u0628\u062F\u0628", U"\u0628\uFEAA\uFE91"},
      // Alef, dal, reh and waw join only to the letter before them: the letter after one of them
      // inside a word starts a new joined run (initial form, not medial), and the alef, dal, reh
      // or waw there stands alone when nothing joins to it.
      {"letter after alef starts a run (al-kitab)", U"\u0627\u0644\u0643\u062A\u0627\u0628",
       U"\u0628\uFE8E\uFE98\uFEDC\uFEDF\u0627"},
      {"letters after dal and reh (madrasa)", U"\u0645\u062F\u0631\u0633\u0629",
       U"\uFE94\uFEB3\u0631\uFEAA\uFEE3"},
      {"word starting with dal", U"\u062F\u0628\u062A", U"\uFE96\uFE91\u062F"},
      {"letter after waw starts a run (kawkab)", U"\u0643\u0648\u0643\u0628",
       U"\uFE90\uFEDB\uFEEE\uFEDB"},
      {"single letter keeps its code", U"\u0628", U"\u0628"},
      {"two words, reversed", U"\u0628\u062A \u0646\u0628",
       U"\uFE90\uFEE7 \uFE96\uFE91"},
      {"yeh of the table joins", U"\u0628\u06CC", U"\uFBFD\uFE91"},
      {"placeholder keeps digit and braces", U"\u0628 {0} \u0628", U"\u0628 {0} \u0628"},
      {"free digit becomes Arabic-Indic", U"\u0628 5", U"\u0665 \u0628"},
      {"digit runs keep their order", U"\u0628 12", U"\u0661\u0662 \u0628"},
      {"Latin run keeps its order", U"\u0628 ab cd \u0628", U"\u0628 ab cd \u0628"},
      {"Latin and digits together", U"\u0628 AK 47", U"AK \u0664\u0667 \u0628"},
      {"parentheses mirror", U"\u0628(\u0628)", U"(\u0628)\u0628"},
      {"square brackets mirror", U"\u0628[\u0628]", U"[\u0628]\u0628"},
      {"punctuation run", U"\u0628!!", U"!!\u0628"},
      {"vowel marks vanish", U"\u0628\u064E\u062A\u0651\u064F", U"\uFE96\uFE91"},
      {"combined shadda forms vanish too", U"\uFC60\u0628\uFC62", U"\u0628"},
      {"empty line", U"", U""},
      {"ta marbuta at the end", U"\u0628\u0629", U"\uFE94\uFE91"},
      // Ta marbuta joins only to the letter before it: inside a word it takes its final form, and
      // the letter after it starts anew.
      {"ta marbuta inside a word", U"\u0628\u0629\u0628", U"\u0628\uFE94\uFE91"},
      // A presentation form written into the text is not shaped a second time.
      {"presentation forms kept", U"\uFE91\uFE91", U"\uFE91\uFE91"},
      // The code points a lam-alef is built on (a yeh initial form, finished ligatures) are only
      // a base when this line made the ligature. Written into the text they join nothing.
      {"yeh initial form kept", U"\u0628\uFEF3\u0628", U"\u0628\uFEF3\u0628"},
      {"finished ligatures kept", U"\u0628\uFEF9\u0628 \uFEF5", U"\uFEF5 \u0628\uFEF9\u0628"},
      {"plain English is kept", U"Hello World", U"Hello World"},
  };
  for (const LineCase& k : cases) {
    EXPECT_EQ(Spell(ArabicFixerTool::FixLine(k.line)), Spell(k.shaped)) << k.name;
  }
}

TEST_F(ArabicShaping, HinduDigitsCanBeSwitchedOff) {
  ArabicFixerTool::Settings().useHinduNumbers = false;
  EXPECT_EQ(Spell(ArabicFixerTool::FixLine(U"\u0628 5")), Spell(U"5 \u0628"));
}

TEST_F(ArabicShaping, ShownVowelMarksFollowTheirLetter) {
  ArabicFixerTool::Settings().showTashkeel = true;
  // Shadda then fatha on ba becomes the combined form; damma stays on ta.
  EXPECT_EQ(Spell(ArabicFixerTool::FixLine(U"\u0628\u0651\u064E\u062A\u064F")),
            Spell(U"\uFE96\u064F\uFE91\uFC60"));
  // Fatha then shadda combines the same way; a mark on an alef goes with the lam-alef ligature.
  EXPECT_EQ(Spell(ArabicFixerTool::FixLine(U"\u0644\u064E\u0651\u0627\u064F")),
            Spell(U"\uFEFB\uFC60\u064F"));
}

TEST_F(ArabicShaping, SettingsComeBackAfterRestart) {
  ArabicFixerTool::Settings() = {true, false};
  Engine::ResetRegistry::ResetAll();
  EXPECT_FALSE(ArabicFixerTool::Settings().showTashkeel);
  EXPECT_TRUE(ArabicFixerTool::Settings().useHinduNumbers);
}

TEST(ArabicTable, ConvertsLettersAndPassesOthers) {
  const ArabicTable& table = ArabicTable::ArabicMapper();
  EXPECT_EQ(&table, &ArabicTable::ArabicMapper());
  EXPECT_EQ(table.Mappings().size(), 42u);
  const std::pair<int, int> cases[] = {
      {0x0621, 0xFE80}, {0x0627, 0xFE8D}, {0x0649, 0xFBFC}, {0x06CC, 0xFBFC}, {0xFBFD, 0xFBFC},
      {0x0648, 0xFEED}, {0x06A9, 0xFB8E}, {0x0041, 0x0041}, {0x064A, 0x064A}, {0xFE8F, 0xFE8F},
      {-1, -1},         {0x7FFFFFFF, 0x7FFFFFFF}, {INT_MIN, INT_MIN},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(table.Convert(from), to) << std::hex << from;
}

TEST_F(ArabicShaping, CodePointsBeyondUnicodePassThrough) {
  // A UTF-32 line can hold any value. The ones no character has join nothing and order as
  // neutrals: the ba between them stays alone, and the line's reversal swaps them.
  const std::u32string line{char32_t{0x80000000}, U'\u0628', char32_t{0xFFFFFFF0}};
  const std::u32string shaped{char32_t{0xFFFFFFF0}, U'\u0628', char32_t{0x80000000}};
  EXPECT_EQ(Spell(ArabicFixerTool::FixLine(line)), Spell(shaped));
}

TEST(ArabicPredicates, JoiningRules) {
  const std::u32string convertedDalWord = U"\uFE8F\uFEA9\uFE8F";  // ba dal ba
  EXPECT_TRUE(ArabicFixerTool::IsLeadingLetter(convertedDalWord, 0));
  EXPECT_TRUE(ArabicFixerTool::IsFinishingLetter(convertedDalWord, 1));
  EXPECT_FALSE(ArabicFixerTool::IsMiddleLetter(convertedDalWord, 1));   // dal joins only back
  EXPECT_FALSE(ArabicFixerTool::IsFinishingLetter(convertedDalWord, 2));  // nothing joins to dal
  EXPECT_FALSE(ArabicFixerTool::IsLeadingLetter(convertedDalWord, 2));    // last letter

  const std::u32string beforeDigit = U"\uFE8F\uFE8F5";
  EXPECT_FALSE(ArabicFixerTool::IsMiddleLetter(beforeDigit, 1));
  EXPECT_TRUE(ArabicFixerTool::IsFinishingLetter(beforeDigit, 1));

  const struct {
    char32_t c;
    bool ignored;
  } ignored[] = {{U'a', true}, {U'5', true}, {U'.', true}, {U'<', true}, {0x061B, true},
                 {0x0628, true}, {U' ', true}, {0xFE8F, false}, {0xFB56, false}, {0xFBFC, false},
                 {0xFEFB, true}, {0x0640, true}};
  for (const auto& k : ignored) EXPECT_EQ(ArabicFixerTool::IsIgnoredCharacter(k.c), k.ignored) << std::hex << static_cast<unsigned>(k.c);
}

struct FixCase {
  const char* name;
  std::string text;
  std::string fixed;
};

TEST_F(ArabicShaping, Fix) {
  const FixCase cases[] = {
      {"tags are removed", "\u0628[b]\u0628[/b]", "\uFE90\uFE91"},
      {"unclosed tag takes the rest", "\u0628[color=red \u0628", "\u0628"},
      {"closing bracket alone stays", "]\u0628", "\u0628["},
      {"yeh becomes farsi yeh", "\u0628\u064A", "\uFBFD\uFE91"},
      {"lone yeh", "\u064A", "\u06CC"},
      {"arabic-indic digit widened", "\u0663", "\u06F3"},
      {"ascii digit ends extended", "\u0628 3", "\u06F3 \u0628"},
      {"placeholder survives", "\u0628 {0} \u0628", "\u0628 {0} \u0628"},
      {"zero-width non-joiner parts letters, then goes", "\u0628\u200C\u0628", "\u0628\u0628"},
      {"zero-width joiner joins letters, then goes", "\u0628\u200D", "\uFE91"},
      {"lines shaped one by one", "\u0628\u062A\n\u062A\u0628", "\uFE96\uFE91\n\uFE90\uFE97"},
      {"CR LF is one break", "\u0628\r\n\u062A", "\u0628\n\u062A"},
      {"empty lines kept", "\n\n", "\n\n"},
      {"empty", "", ""},
  };
  for (const FixCase& k : cases) {
    EXPECT_EQ(Spell(DecodeUtf8(ArabicFixer::Fix(k.text))), Spell(DecodeUtf8(k.fixed))) << k.name;
  }
}

}  // namespace
