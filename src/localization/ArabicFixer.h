#pragma once
// Turns an Arabic translation into what a left-to-right label can draw: bracketed tags removed,
// every line shaped and put into visual order, digits shown as Eastern Arabic-Indic digits.
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::Localization {

class ArabicFixer {
 public:
  // UTF-8 in and out. Lines are split at "\n" (a "\r\n" pair counts as one break) and joined with
  // "\n".
  static std::string Fix(std::string_view text);

  // The steps of Fix around the shaping, for a check that shapes the same lines another way.
  // The lines to shape: tags dropped, U+064A written as U+06CC, split at line breaks.
  static std::vector<std::u32string> LinesToShape(std::string_view text);
  // What follows the shaping of a line: the joining controls (ZWNJ, ZWJ) dropped, as they have
  // done their work, and U+0660 … U+0669 widened to U+06F0 … U+06F9.
  static void FinishShapedLine(std::u32string& line);
};

}  // namespace Tavrin::Localization
