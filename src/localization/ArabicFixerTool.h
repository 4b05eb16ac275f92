#pragma once
// Shaping of one line of Arabic for labels that draw code points left to right and know nothing of
// joining: every letter becomes the presentation form its neighbours call for (lam-alef pairs
// become one ligature), and the line is put into visual order, right-to-left text reversed and
// runs of Latin letters, digits and symbols kept left to right inside it.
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
  // The same on UTF-8 text; invalid sequences are read as U+FFFD.
  static std::string FixLine(std::string_view line);

  // The predicates of the contextual forms, on the line after every letter went through
  // ArabicTable::Convert. `i` must be a valid index.
  static bool IsIgnoredCharacter(char32_t c);
  static bool IsLeadingLetter(std::u32string_view letters, std::size_t i);
  static bool IsMiddleLetter(std::u32string_view letters, std::size_t i);
  static bool IsFinishingLetter(std::u32string_view letters, std::size_t i);
};

}  // namespace Tavrin::Localization
