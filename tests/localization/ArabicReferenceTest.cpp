// The Arabic shaper against ICU's shaping (letters in logical order, then the bidi algorithm for a
// right-to-left paragraph), after the fixer's own substitutions: equal but for the conventions
// named in ArabicReference.h.
#include "localization/ArabicReference.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "localization/ArabicFixer.h"
#include "platform/core/ResetRegistry.h"
#include "platform/unicode/Unicode.h"

namespace {

using namespace Tavrin::Localization;
using Engine::Unicode::DecodeUtf8;
using Engine::Unicode::EncodeUtf8;

// Code points as "U+XXXX" words, so that a failure shows which glyph went wrong.
std::string Spell(std::u32string_view text) { return Engine::Unicode::CodePointNames(text); }

std::string Explain(const std::optional<ShapingDifference>& difference) {
  if (!difference) return "no difference";
  return DescribeDifference(*difference) + "\n  drawn:     " + Spell(difference->drawn) +
         "\n  reference: " + Spell(difference->reference);
}

class ArabicReference : public ::testing::Test {
 protected:
  void SetUp() override { Engine::ResetRegistry::ResetAll(); }
  void TearDown() override { Engine::ResetRegistry::ResetAll(); }
};

struct Phrase {
  const char* name;
  std::u32string text;
  std::u32string drawn;  // what Fix gives, in visual order, left to right
};

// Texts that joined, ordered or mirrored wrongly before the shaper followed the bidi algorithm,
// and the two orderings the game keeps on purpose.
TEST_F(ArabicReference, Phrases) {
  const Phrase phrases[] = {
      // Characters that cannot join leave the letter next to them alone.
      {"Latin letter before a letter", U"a\u0628", U"\u0628a"},
      {"digits before a letter", U"10\u062B", U"\u062B\u06F1\u06F0"},
      {"symbol between letters", U"\u0628+\u0628", U"\u0628+\u0628"},
      {"tab between letters", U"\u0628\t\u0628", U"\u0628\t\u0628"},
      {"no-break space between letters", U"\u0628\u00A0\u0628", U"\u0628\u00A0\u0628"},
      {"zero-width non-joiner parts letters", U"\u0628\u200C\u0628", U"\u0628\u0628"},
      {"letter after ta marbuta", U"\u0628\u0629\u0628", U"\u0628\uFE94\uFE91"},
      {"tatweel joins both sides", U"\u0628\u0640\u0628", U"\uFE90\u0640\uFE91"},
      {"letters join past a superscript alef", U"\u0628\u0670\u0628", U"\uFE90\u0670\uFE91"},
      {"lam and alef join past hamza above", U"\u0628\u0644\u0654\u0627", U"\u0654\uFEFC\uFE91"},
      // Brackets keep what they hold, whatever script it is in.
      {"digit in brackets", U"\u0639\u0631\u0628\u064A (2)", U"(\u06F2) \uFBFD\uFE91\uFEAE\uFECB"},
      {"Latin word in brackets", U"\u0627\u0628\u062F\u0623 (Start)", U"(Start) \u0623\uFEAA\uFE91\u0627"},
      {"number first in brackets", U"(\u0663 \u0623\u064A\u0627\u0645)", U"(\u0645\uFE8E\uFBFE\u0623 \u06F3)"},
      {"Latin phrase with a comma", U"Hello, world!", U"!Hello, world"},
      {"two marks at the end", U"\u0646\u0635!\u061F", U"\u061F!\uFEBA\uFEE7"},
      {"guillemets mirror", U"\u0628 \u00AB\u0628\u00BB", U"\u00AB\u0628\u00BB \u0628"},
      {"lam after alef wasla starts a word", U"\u0671\u0644\u0644\u0647", U"\uFEEA\uFEE0\uFEDF\u0671"},
      // The game's conventions.
      {"sign stays left of its number", U"\u0628 +50", U"+\u06F5\u06F0 \u0628"},
      {"spaced numbers keep their order", U"\u0639\u0631\u0628\u064A 12 34",
       U"\u06F1\u06F2 \u06F3\u06F4 \uFBFD\uFE91\uFEAE\uFECB"},
  };
  for (const Phrase& p : phrases) {
    const std::string text = EncodeUtf8(p.text);
    EXPECT_EQ(Spell(DecodeUtf8(ArabicFixer::Fix(text))), Spell(p.drawn)) << p.name;
    EXPECT_EQ(Explain(CompareWithReference(text)), "no difference") << p.name;
  }
}

// Each convention is needed, and for nothing but what it names.
TEST_F(ArabicReference, EachConventionIsTheOnlyDifference) {
  const struct {
    const char* name;
    ReferenceConvention convention;
    std::u32string text;
  } cases[] = {
      {"isolated letters keep their code point", kIsolatedLettersKeepTheirCodePoint, U"\u0628"},
      {"alef maksura takes Farsi yeh forms", kAlefMaksuraTakesFarsiYehForms, U"\u0628\u0649"},
      {"sign stays left of its number", kSignStaysLeftOfItsNumber, U"\u0628 +50"},
      {"spaced numbers stay left to right", kSpacedNumbersStayLeftToRight, U"\u0628 12 34"},
  };
  for (const auto& k : cases) {
    const std::string text = EncodeUtf8(k.text);
    EXPECT_FALSE(CompareWithReference(text)) << k.name;
    EXPECT_TRUE(CompareWithReference(text, kAllReferenceConventions & ~k.convention)) << k.name;
  }
}

TEST_F(ArabicReference, DifferencesAreLocated) {
  // Veh is no letter of the shaper's table, so the second line's letters stay apart.
  const auto difference = CompareWithReference("\u0628\u0628\n\u0628\u06A4\u0628");
  ASSERT_TRUE(difference);
  EXPECT_EQ(DescribeDifference(*difference), "line 2, character 1 from the left: U+0628 where the reference has U+FE90");
  EXPECT_EQ(Spell(difference->reference), Spell(U"\uFE90\u06A4\uFE91"));
}

// Seeded random lines of Arabic words, Latin words, numbers, signs, punctuation, brackets and
// placeholders, with every kind of separator between them.
class RandomLine {
 public:
  explicit RandomLine(std::uint32_t seed) : rng_(seed) {}

  std::u32string Next() {
    std::u32string line;
    const std::size_t tokens = Pick(1, 9);
    for (std::size_t t = 0; t < tokens; ++t) {
      if (t > 0) line += Choose(kSeparators);
      line += Token();
    }
    return line;
  }

 private:
  static constexpr std::array<std::u32string_view, 9> kSeparators = {U" ", U" ", U" ", U" ", U"", U"  ",
                                                                      U"\t", U"\u00A0", U"\u200C"};
  static constexpr std::array<std::u32string_view, 6> kLatinWords = {U"Start", U"AK", U"world", U"M4A1", U"x",
                                                                     U"Hello"};
  // Punctuation and symbols of every bidi class, and the zero-width joiner.
  static constexpr std::array<std::u32string_view, 32> kPunctuation = {
      U".",      U",",      U"!",      U"?",      U":",      U";",      U"-",      U"\u2026",
      U"\u060C", U"\u061B", U"\u061F", U"\u06D4", U"\"",     U"'",      U"%",      U"\u066A",
      U"\u066B", U"/",      U"*",      U"+",      U"\u2212", U"#",      U"$",      U"=",
      U"<",      U">",      U"(",      U")",      U"\u00AB", U"\u00BB", U"!\u061F", U"\u200D"};
  static constexpr std::array<std::u32string_view, 10> kBrackets = {U"(", U")", U"[", U"]", U"\u00AB",
                                                                    U"\u00BB", U"{", U"}", U"{0}", U"{1}"};
  // The letters of the shaper's table as written (with U+064A, which the fixer turns into U+06CC),
  // alef wasla and tatweel.
  static constexpr std::u32string_view kLetters =
      U"\u0621\u0622\u0623\u0624\u0625\u0626\u0627\u0628\u0629\u062A\u062B\u062C\u062D\u062E\u062F\u0630"
      U"\u0631\u0632\u0633\u0634\u0635\u0636\u0637\u0638\u0639\u063A\u0641\u0642\u0643\u0644\u0645\u0646"
      U"\u0647\u0648\u0649\u064A\u06CC\u067E\u0686\u0698\u06AF\u06A9\u0671\u0644\u0644\u0640";
  // Vowel marks, and marks that stay (hamza above, superscript alef), each only ever after a letter
  // as in real text (ICU orders a mark on a bracket unlike the algorithm's rule for one).
  static constexpr std::u32string_view kMarks = U"\u064E\u0651\u0654\u0670";

  std::size_t Pick(std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(rng_);
  }
  template <std::size_t N>
  std::u32string_view Choose(const std::array<std::u32string_view, N>& from) {
    return from[Pick(0, N - 1)];
  }

  std::u32string Number() {
    std::u32string number;
    if (Pick(0, 5) == 0) number += Pick(0, 1) == 0 ? U'+' : U'-';
    const char32_t zero = Pick(0, 2) == 0 ? U'\u0660' : U'0';
    for (std::size_t d = Pick(1, 4); d > 0; --d) number += static_cast<char32_t>(zero + Pick(0, 9));
    return number;
  }

  std::u32string Token() {
    switch (Pick(0, 9)) {
      case 0: case 1: return std::u32string(Choose(kLatinWords));
      case 2: case 3: return Number();
      case 4: return std::u32string(Choose(kPunctuation));
      case 5: return std::u32string(Choose(kBrackets));
      default: {
        std::u32string word;
        for (std::size_t l = Pick(1, 6); l > 0; --l) {
          word += kLetters[Pick(0, kLetters.size() - 1)];
          if (Pick(0, 5) == 0) word += kMarks[Pick(0, kMarks.size() - 1)];
        }
        return word;
      }
    }
  }

  std::mt19937 rng_;
};

TEST_F(ArabicReference, RandomLinesMatchTheReference) {
  RandomLine lines(20261224);
  for (int i = 0; i < 10000; ++i) {
    const std::u32string line = lines.Next();
    const auto difference = CompareWithReference(EncodeUtf8(line));
    ASSERT_FALSE(difference) << "line " << i << ": " << Spell(line) << "\n" << Explain(difference);
  }
}

}  // namespace
