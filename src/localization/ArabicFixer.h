#pragma once
// Turns an Arabic translation into what a left-to-right label can draw: bracketed tags removed,
// every line shaped and put into visual order, digits shown as Eastern Arabic-Indic digits.
#include <string>
#include <string_view>

namespace Tavrin::Localization {

class ArabicFixer {
 public:
  // UTF-8 in and out. Lines are split at "\n" (a "\r\n" pair counts as one break) and joined with
  // "\n".
  static std::string Fix(std::string_view text);
};

}  // namespace Tavrin::Localization
