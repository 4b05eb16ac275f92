#pragma once
// Shaping of one line of Arabic for labels that draw code points left to right and know nothing of
// joining: every letter becomes the presentation form its neighbours call for (lam-alef pairs
// become one ligature), and the line is put into visual order by the Unicode bidirectional
// algorithm for a right-to-left paragraph, with two conventions of the game's own (see
// IsSignOfNumber and IsSpaceInNumber).
#include <cstddef>
#include <string>
#include <string_view>

namespace Tavrin::Localization {

struct ArabicFixerSettings {
  // Keep vowel marks (each drawn right after the glyph of its letter). Off in the game.
  bool showTashkeel = false;
  // ASCII digits become Arabic-Indic digits, except right after "{" or "}" so that format
  // placeholders such as {0} stay readable by the formatter. On in the game.
  bool useHinduNumbers = true;
};

class ArabicFixerTool {
 public:
  // Process-wide, back to the defaults above on a simulated restart.
  static ArabicFixerSettings& Settings();

  // `line` must not contain line breaks (a carriage return is treated as an ordinary character).
  static std::u32string FixLine(std::u32string_view line);
  static std::u32string FixLine(std::u32string_view line, const ArabicFixerSettings& settings);
  // The same on UTF-8 text; invalid sequences are read as U+FFFD.
  static std::string FixLine(std::string_view line);

  // The predicates of the contextual forms, on the line after every letter went through
  // ArabicTable::Convert. A letter joins a neighbour when both sides can join that way: dual-joining
  // letters on both sides, right-joining letters (alef, dal, ra, waw, ta marbuta …) only to the
  // letter before them, tatweel and the zero-width joiner to both; nothing else joins (digits,
  // Latin letters, symbols, spaces, the zero-width non-joiner, hamza). Arabic marks that are not
  // vowel marks (hamza above, superscript alef …) are looked past. `i` must be a valid index.
  static bool IsIgnoredCharacter(char32_t c);  // takes no form of its own
  static bool IsLeadingLetter(std::u32string_view letters, std::size_t i);
  static bool IsMiddleLetter(std::u32string_view letters, std::size_t i);
  static bool IsFinishingLetter(std::u32string_view letters, std::size_t i);

  // The twelve vowel marks that never reach a label with showTashkeel off.
  static bool IsVowelMark(char32_t c);

  // The two places where the visual order departs from the bidi algorithm, on the line without
  // vowel marks. A sign ("+", "-", U+2212) right before a digit, not right after one, stays left of
  // its number ("+50"), as it reads in the game's other languages.
  static bool IsSignOfNumber(std::u32string_view line, std::size_t i);
  // A single space between two digits keeps the numbers on either side in left-to-right order, as
  // one group ("10 000").
  static bool IsSpaceInNumber(std::u32string_view line, std::size_t i);
};

}  // namespace Tavrin::Localization
