// Values typed into the support tool are parsed strictly as their kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "platform/prefs/PrefsText.h"

namespace {

using Engine::PrefKind;

// Checks the conversion between preference values and text in both directions. A table of kind,
// text and expected outcome drives the strict parser, which returns an optional value and fills an
// error string on failure. Further tests pin the exact parsed values, the wording of an error and
// the escaping of characters that would split or garble a printed line.
struct ParseCase {
  PrefKind kind;
  const char* text;
  bool ok;
};

TEST(PrefsTextTest, ParsesOnlyWholeValuesOfTheKind) {
  // The int cases sit on both sides of the 32-bit limits, 2147483647 and -2147483648. For floats,
  // 1e39 is refused because the largest finite float is about 3.4e38, while inf and nan spelled
  // out are accepted.
  const ParseCase cases[] = {
      {PrefKind::Int, "12", true},          {PrefKind::Int, "-2147483648", true},
      {PrefKind::Int, "2147483647", true},  {PrefKind::Int, "2147483648", false},
      {PrefKind::Int, "-2147483649", false}, {PrefKind::Int, "12x", false},
      {PrefKind::Int, "1.5", false},        {PrefKind::Int, "", false},
      {PrefKind::Int, " 1", false},         {PrefKind::Int, "+1", false},
      {PrefKind::Int, "0x10", false},       {PrefKind::Float, "0.75", true},
      {PrefKind::Float, "-1e-3", true},     {PrefKind::Float, "3", true},
      {PrefKind::Float, "inf", true},       {PrefKind::Float, "nan", true},
      {PrefKind::Float, "1e39", false},     {PrefKind::Float, "0.5f", false},
      {PrefKind::Float, "", false},         {PrefKind::Float, "1,5", false},
      {PrefKind::String, "", true},         {PrefKind::String, "any text; 12", true},
  };
  for (const ParseCase& c : cases) {
    std::string error;
    const auto value = Engine::ParsePrefValue(c.kind, c.text, error);
    EXPECT_EQ(value.has_value(), c.ok) << Engine::PrefKindName(c.kind) << " \"" << c.text << "\"";
    // The error string must be filled exactly when no value comes back, so each case starts with a
    // fresh one.
    EXPECT_EQ(error.empty(), c.ok) << c.text;
    if (value) {
      EXPECT_EQ(value->kind, c.kind);
    }
  }
}

TEST(PrefsTextTest, ParsedValuesAreExact) {
  std::string error;
  EXPECT_EQ(Engine::ParsePrefValue(PrefKind::Int, "-42", error)->intValue, -42);
  EXPECT_EQ(Engine::ParsePrefValue(PrefKind::Float, "0.1", error)->floatValue, 0.1f);
  // -0 compares equal to 0, so only the bit pattern, with just the sign bit set, shows that the
  // sign survived.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Engine::ParsePrefValue(PrefKind::Float, "-0", error)->floatValue), 0x80000000u);
  EXPECT_EQ(Engine::ParsePrefValue(PrefKind::String, "a b", error)->stringValue, "a b");
}

TEST(PrefsTextTest, ErrorNamesTheKindAndTheText) {
  std::string error;
  ASSERT_FALSE(Engine::ParsePrefValue(PrefKind::Int, "abc", error));
  EXPECT_NE(error.find("\"abc\" is not an int"), std::string::npos) << error;
}

TEST(PrefsTextTest, EscapesWhatWouldBreakALine) {
  EXPECT_EQ(Engine::EscapePrefText("plain text é"), "plain text é");
  EXPECT_EQ(Engine::EscapePrefText("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
  // The explicit length of 3 is needed because the text begins with a NUL, which would otherwise
  // end it at once.
  EXPECT_EQ(Engine::EscapePrefText(std::string("\0\x1f\x7f", 3)), "\\x00\\x1f\\x7f");
}

}  // namespace
