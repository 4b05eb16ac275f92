/*
 * Shapes a text line by line through both ArabicFixer and the platform's reference shaping, and
 * stops at the first code point where the two disagree. Both sides start from the same line, but
 * the reference side is rewritten first, so that intended differences do not count. Three of the
 * conventions act on that rewritten input, while the one for isolated letters acts later, when
 * code points are compared. The outcome is a plain value that can then be worded as a message.
 */
#include "localization/ArabicReference.h"

#include <algorithm>
#include <vector>

#include "localization/ArabicFixer.h"
#include "localization/ArabicFixerTool.h"
#include "localization/ArabicTable.h"
#include "platform/unicode/ReferenceShaping.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

constexpr char32_t kAlefMaksura = 0x0649;
constexpr char32_t kFarsiYeh = 0x06CC;

struct ReferenceInput {
  std::u32string text;
  std::vector<std::size_t> orderedAsNumber;
};

// The line as the reference shapes it: the substitutions the fixer makes around its own shaping,
// and the characters that its conventions order as parts of numbers.
ReferenceInput PrepareForReference(std::u32string_view line, unsigned conventions) {
  // Marks are dropped before anything else, so the neighbour tests and the recorded indices refer
  // to the line without them.
  std::u32string kept;
  kept.reserve(line.size());
  for (char32_t c : line) {
    if (!ArabicFixerTool::IsVowelMark(c)) kept.push_back(c);
  }
  ReferenceInput input{kept, {}};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // Replacements are one for one and go into input.text, while the tests read the untouched
    // kept. The indices therefore fit both strings, and no test sees a digit that was already
    // replaced.
    char32_t& c = input.text[i];
    const bool afterBrace = i > 0 && (kept[i - 1] == U'{' || kept[i - 1] == U'}');
    // In "{12}" the 1 stays ASCII and the 2 becomes U+06F2. A digit right after a closing brace
    // stays ASCII too.
    if (c >= U'0' && c <= U'9' && !afterBrace) c = 0x06F0 + (c - U'0');
    if (c >= 0x0660 && c <= 0x0669) c = 0x06F0 + (c - 0x0660);
    if (c == kAlefMaksura && (conventions & kAlefMaksuraTakesFarsiYehForms) != 0) c = kFarsiYeh;
    if (((conventions & kSignStaysLeftOfItsNumber) != 0 && ArabicFixerTool::IsSignOfNumber(kept, i)) ||
        ((conventions & kSpacedNumbersStayLeftToRight) != 0 && ArabicFixerTool::IsSpaceInNumber(kept, i))) {
      input.orderedAsNumber.push_back(i);
    }
  }
  return input;
}

bool SameGlyph(char32_t drawn, char32_t reference, unsigned conventions) {
  if (drawn == reference) return true;
  if ((conventions & kIsolatedLettersKeepTheirCodePoint) == 0) return false;
  // Only the drawn side is converted: a drawn U+0628 becomes U+FE8F and matches that reference,
  // but a drawn U+FE8F does not match a reference U+0628.
  const int isolated = ArabicTable::ArabicMapper().Convert(static_cast<int>(drawn));
  return isolated != static_cast<int>(drawn) && static_cast<char32_t>(isolated) == reference;
}

std::string CodePointAt(std::u32string_view line, std::size_t at) {
  return at < line.size() ? Engine::Unicode::CodePointName(line[at]) : "the end of the line";
}

}  // namespace

std::optional<ShapingDifference> CompareWithReference(std::string_view text, unsigned conventions) {
  const std::vector<std::u32string> lines = ArabicFixer::LinesToShape(text);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    std::u32string drawn = ArabicFixerTool::FixLine(lines[l], ArabicFixerSettings{});
    ArabicFixer::FinishShapedLine(drawn);
    const ReferenceInput input = PrepareForReference(lines[l], conventions);
    const std::optional<std::u32string> reference =
        Engine::Unicode::ReferenceRightToLeftLine(input.text, input.orderedAsNumber);
    if (!reference) return ShapingDifference{l, 0, std::move(drawn), {}, true};
    // Running to the longer length makes a missing or surplus tail count as a difference.
    for (std::size_t p = 0; p < std::max(drawn.size(), reference->size()); ++p) {
      if (p >= drawn.size() || p >= reference->size() || !SameGlyph(drawn[p], (*reference)[p], conventions)) {
        return ShapingDifference{l, p, std::move(drawn), *reference};
      }
    }
  }
  return std::nullopt;
}

std::string DescribeDifference(const ShapingDifference& difference) {
  const std::string where =
      "line " + std::to_string(difference.line + 1) + ", character " + std::to_string(difference.position + 1) +
      " from the left: ";
  if (difference.referenceFailed) return where + "the reference shaping failed";
  return where + CodePointAt(difference.drawn, difference.position) + " where the reference has " +
         CodePointAt(difference.reference, difference.position);
}

}  // namespace Tavrin::Localization
