/*
 * Checks character classification and UTF-8 conversion. A table pairs chosen characters with the
 * expected answers of six category predicates, and a parameterised test runs once per row. The
 * remaining tests convert text in both directions and feed in malformed bytes and values that
 * UTF-8 cannot hold, which must become U+FFFD without ending the conversion.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/unicode/Unicode.h"

namespace {

using namespace Engine;

// Rows fill this struct by position, and swapped flags would still compile, so the field order has
// to match the column heading of the table.
struct CategoryCase {
  char32_t c;
  // At most one flag is set in a row. Caseless letters such as Ba, combining marks and
  // noncharacters have none.
  bool punctuation, number, lower, upper, symbol, space;
};

// TEST_P needs a fixture derived from TestWithParam; this one adds no state.
class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

// Each row asks all six predicates, so a character must be in its own class and outside the
// others. The rows past U+10FFFF also require the predicates to accept any 32-bit value and answer
// false.
TEST_P(CategoryTest, MatchesGeneralCategory) {
  const CategoryCase& k = GetParam();
  EXPECT_EQ(Unicode::IsPunctuation(k.c), k.punctuation);
  EXPECT_EQ(Unicode::IsNumber(k.c), k.number);
  EXPECT_EQ(Unicode::IsLowerCase(k.c), k.lower);
  EXPECT_EQ(Unicode::IsUpperCase(k.c), k.upper);
  EXPECT_EQ(Unicode::IsSymbol(k.c), k.symbol);
  EXPECT_EQ(Unicode::IsWhiteSpace(k.c), k.space);
}

// The characters whose class decides how Arabic lines are ordered.
INSTANTIATE_TEST_SUITE_P(Characters, CategoryTest,
                         ::testing::Values(
                             //           punct  number lower  upper  symbol space
                             CategoryCase{U'.', true, false, false, false, false, false},
                             CategoryCase{U'{', true, false, false, false, false, false},
                             CategoryCase{U'(', true, false, false, false, false, false},
                             CategoryCase{U'_', true, false, false, false, false, false},   // Pc
                             CategoryCase{U'\u061F', true, false, false, false, false, false},  // Arabic ?
                             CategoryCase{U'<', false, false, false, false, true, false},   // Sm
                             CategoryCase{U'$', false, false, false, false, true, false},   // Sc
                             CategoryCase{U'^', false, false, false, false, true, false},   // Sk
                             CategoryCase{U'\u00A9', false, false, false, false, true, false},  // So
                             CategoryCase{U'7', false, true, false, false, false, false},
                             CategoryCase{U'\u0663', false, true, false, false, false, false},  // Arabic-Indic 3
                             CategoryCase{U'\u2167', false, true, false, false, false, false},  // Nl
                             CategoryCase{U'\u00BD', false, true, false, false, false, false},  // No
                             CategoryCase{U'a', false, false, true, false, false, false},
                             CategoryCase{U'\u044F', false, false, true, false, false, false},  // я
                             CategoryCase{U'Z', false, false, false, true, false, false},
                             CategoryCase{U'\u0628', false, false, false, false, false, false},  // Ba, Lo
                             CategoryCase{U'\uFE91', false, false, false, false, false, false},  // Ba initial
                             CategoryCase{U'\u064E', false, false, false, false, false, false},  // fatha, Mn
                             CategoryCase{U' ', false, false, false, false, false, true},
                             CategoryCase{U'\u00A0', false, false, false, false, false, true},
                             CategoryCase{U'\u3000', false, false, false, false, false, true},
                             CategoryCase{U'\n', false, false, false, false, false, true},
                             CategoryCase{U'\uFFFF', false, false, false, false, false, false},  // noncharacter
                             CategoryCase{U'\U0001F600', false, false, false, false, true, false},
                             CategoryCase{char32_t{0x110000}, false, false, false, false, false, false},
                             CategoryCase{char32_t{0xFFFFFFFF}, false, false, false, false, false, false}));

TEST(Utf8, RoundTripsEveryPlane) {
  // Covers each encoded length: "a" takes one byte, U+00E9 and U+0628 two, U+FEFB three and
  // U+1F600 four. The closing "z" shows that decoding resumes at the right byte after the longest
  // form.
  const std::u32string text = U"a\u00E9\u0628\uFEFB\U0001F600z";
  const std::string utf8 = Unicode::EncodeUtf8(text);
  EXPECT_EQ(utf8, "a\xC3\xA9\xD8\xA8\xEF\xBB\xBB\xF0\x9F\x98\x80z");
  EXPECT_EQ(Unicode::DecodeUtf8(utf8), text);
}

TEST(Utf8, InvalidInputBecomesReplacementCharacters) {
  struct Case {
    // A std::string, not a C string, so that the row with an embedded zero keeps its three bytes;
    // that row passes its length because construction from a bare pointer would stop at the zero.
    std::string bytes;
    std::u32string expected;
  };
  // Each byte that belongs to no valid sequence gets its own U+FFFD, so ED A0 80 gives three.
  // NextCodepoint in the UI text code gives one for the same bytes, so the two decoders are not
  // interchangeable on malformed input.
  const Case cases[] = {
      {"a\xFFz", U"a\uFFFDz"},
      {"\xC3", U"\uFFFD"},                     // truncated at the end
      {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const Case& k : cases) EXPECT_EQ(Unicode::DecodeUtf8(k.bytes), k.expected);
}

TEST(Utf8, UnencodableCodePointsBecomeReplacementCharacters) {
  EXPECT_EQ(Unicode::EncodeUtf8(U"\xD800"), "\xEF\xBF\xBD");
  // One past the last code point, U+10FFFF.
  EXPECT_EQ(Unicode::EncodeUtf8(std::u32string(1, char32_t{0x110000})), "\xEF\xBF\xBD");
}

}  // namespace
