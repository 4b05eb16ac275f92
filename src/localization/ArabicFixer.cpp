/*
 * Wraps the shaping of ArabicFixerTool: the text is cleaned and split, each line is shaped and
 * finished, and the lines are joined again. The joining controls have to stay in until the shaping
 * is done, because it reads them to choose letter forms.
 */
#include "localization/ArabicFixer.h"

#include "localization/ArabicFixerTool.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

constexpr char32_t kYeh = 0x064A;
constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// Drops every "[" … "]" stretch; an unclosed "[" takes the rest of the text with it.
std::u32string WithoutBracketedTags(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != U'[') {
      out.push_back(text[i++]);
      continue;
    }
    // Nesting is not counted, the first "]" ends the tag: "[a[b]c]x" leaves "c]x".
    const std::size_t close = text.find(U']', i + 1);
    if (close == std::u32string_view::npos) break;
    i = close + 1;
  }
  return out;
}

}  // namespace

std::vector<std::u32string> ArabicFixer::LinesToShape(std::string_view text) {
  // Tags go before the split, so a line break inside a tag disappears with it.
  std::u32string cleaned = WithoutBracketedTags(Engine::Unicode::DecodeUtf8(text));
  for (char32_t& c : cleaned) {
    if (c == kYeh) c = kFarsiYeh;
  }
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t breakAt = cleaned.find(U'\n', start);
    std::size_t end = breakAt == std::u32string::npos ? cleaned.size() : breakAt;
    // Only a "\r" directly before "\n" is cut; end > start keeps the lookup inside this line when
    // it is empty.
    if (breakAt != std::u32string::npos && end > start && cleaned[end - 1] == U'\r') --end;
    lines.push_back(cleaned.substr(start, end - start));
    if (breakAt == std::u32string::npos) return lines;
    start = breakAt + 1;
  }
}

void ArabicFixer::FinishShapedLine(std::u32string& line) {
  std::erase_if(line, [](char32_t c) { return c == kZeroWidthNonJoiner || c == kZeroWidthJoiner; });
  for (char32_t& c : line) {
    // With Hindu numbers on, the shaping turns "3" into U+0663, which becomes U+06F3 here; a digit
    // it left in ASCII, as in {0}, stays.
    if (c >= 0x0660 && c <= 0x0669) c = 0x06F0 + (c - 0x0660);
  }
}

std::string ArabicFixer::Fix(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  bool first = true;
  for (const std::u32string& line : LinesToShape(text)) {
    if (!first) out.push_back('\n');
    first = false;
    std::u32string shaped = ArabicFixerTool::FixLine(line);
    FinishShapedLine(shaped);
    for (char32_t c : shaped) Engine::Unicode::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace Tavrin::Localization
