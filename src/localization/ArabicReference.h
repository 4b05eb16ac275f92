#pragma once
// The game's Arabic lines checked against a reference shaping by ICU (letter shaping in logical
// order, then the bidi algorithm for a right-to-left paragraph), so that a translation the shaper
// cannot draw correctly is found before a player sees it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrin::Localization {

// Where the game's lines depart from the reference on purpose. Each can be left out of a
// comparison to show that it is the only difference.
enum ReferenceConvention : unsigned {
  // A letter that joins nothing keeps the code point it was written with instead of its isolated
  // presentation form (fonts draw both alike).
  kIsolatedLettersKeepTheirCodePoint = 1u << 0,
  // Alef maksura (U+0649) joins and takes its forms as Farsi yeh (U+FBFC … U+FBFF), as the letter
  // table maps it.
  kAlefMaksuraTakesFarsiYehForms = 1u << 1,
  // A sign right before a number stays left of it ("+50"); see ArabicFixerTool::IsSignOfNumber.
  kSignStaysLeftOfItsNumber = 1u << 2,
  // Numbers separated by single spaces keep left-to-right order; see
  // ArabicFixerTool::IsSpaceInNumber.
  kSpacedNumbersStayLeftToRight = 1u << 3,
};
inline constexpr unsigned kAllReferenceConventions = kIsolatedLettersKeepTheirCodePoint |
                                                     kAlefMaksuraTakesFarsiYehForms | kSignStaysLeftOfItsNumber |
                                                     kSpacedNumbersStayLeftToRight;

struct ShapingDifference {
  std::size_t line = 0;      // line of the text, from 0
  std::size_t position = 0;  // code point of the drawn line, from its left end, from 0
  std::u32string drawn;      // the line as the game draws it
  std::u32string reference;  // the reference's line
  bool referenceFailed = false;  // ICU could not shape the line (out of memory)
};

// ArabicFixer::Fix of `text` with the game's settings (vowel marks hidden, Hindu digits), line by
// line, against the reference shaping of the same lines after the same substitutions (tags
// dropped, U+064A as U+06CC, vowel marks removed, digits as U+06F0 … U+06F9 except the first one
// in a placeholder). Empty when they agree but for `conventions`.
std::optional<ShapingDifference> CompareWithReference(std::string_view text,
                                                      unsigned conventions = kAllReferenceConventions);

// "line 1, character 3 from the left: U+FE90 where the reference has U+0628".
std::string DescribeDifference(const ShapingDifference& difference);

}  // namespace Tavrin::Localization
