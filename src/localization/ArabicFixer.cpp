#include "localization/ArabicFixer.h"

#include "localization/ArabicFixerTool.h"
#include "platform/unicode/Unicode.h"

namespace Tavrin::Localization {
namespace {

constexpr char32_t kYeh = 0x064A;
constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;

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
    const std::size_t close = text.find(U']', i + 1);
    if (close == std::u32string_view::npos) break;
    i = close + 1;
  }
  return out;
}

}  // namespace

std::string ArabicFixer::Fix(std::string_view text) {
  std::u32string cleaned = WithoutBracketedTags(Engine::Unicode::DecodeUtf8(text));
  for (char32_t& c : cleaned) {
    if (c == kYeh) c = kFarsiYeh;
  }

  std::u32string shaped;
  shaped.reserve(cleaned.size() + 8);
  std::size_t start = 0;
  while (true) {
    const std::size_t breakAt = cleaned.find(U'\n', start);
    std::size_t end = breakAt == std::u32string::npos ? cleaned.size() : breakAt;
    if (breakAt != std::u32string::npos && end > start && cleaned[end - 1] == U'\r') --end;
    shaped += ArabicFixerTool::FixLine(std::u32string_view(cleaned).substr(start, end - start));
    if (breakAt == std::u32string::npos) break;
    shaped.push_back(U'\n');
    start = breakAt + 1;
  }

  std::string out;
  out.reserve(shaped.size() * 3);
  for (char32_t c : shaped) {
    if (c == kZeroWidthNonJoiner) continue;
    if (c >= 0x0660 && c <= 0x0669) c = 0x06F0 + (c - 0x0660);
    Engine::Unicode::AppendUtf8(out, c);
  }
  return out;
}

}  // namespace Tavrin::Localization
