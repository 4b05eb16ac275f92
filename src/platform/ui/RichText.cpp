/*
 * Splits marked-up text into runs by looking for '<' and letting ApplyTag try what stands before
 * the next '>'. ApplyTag either updates a Style, which holds a bold depth and a stack of colours,
 * or emits a sprite run. Append then stores the plain text before the tag under the style that
 * held until then. Whatever ApplyTag refuses stays part of the plain text.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace Engine::UI {

namespace {
std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(hex.data() + 1, hex.data() + hex.size(), value, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  // Six digits get an opaque alpha, so both forms unpack alike: #FF8000 becomes FF8000FF.
  if (hex.size() == 7) value = (value << 8) | 0xFFu;
  return glm::vec4(static_cast<float>((value >> 24) & 0xFF), static_cast<float>((value >> 16) & 0xFF),
                   static_cast<float>((value >> 8) & 0xFF), static_cast<float>(value & 0xFF)) / 255.0f;
}

std::optional<int> ParseIndex(std::string_view digits) {
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing characters and negative numbers are refused; a negative index would turn the run into
  // a text run.
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

struct Style {
  int boldDepth = 0;
  std::vector<glm::vec4> colors;
};

void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
  if (text.empty()) return;
  const bool bold = style.boldDepth > 0;
  const std::optional<glm::vec4> color = style.colors.empty() ? std::nullopt : std::optional(style.colors.back());
  // Only the last run can grow, and a sprite run never does. Two bold stretches "a" and "b" with
  // nothing between them yield one bold run "ab".
  if (!runs.empty() && runs.back().sprite < 0 && runs.back().bold == bold && runs.back().color == color) {
    runs.back().text.append(text);
  } else {
    runs.push_back({std::string(text), bold, color, -1});
  }
}

// Applies the tag `tag` (without brackets). False when it is not a tag of the set.
bool ApplyTag(std::string_view tag, Style& style, std::vector<TextRun>& runs) {
  if (tag == "b") {
    ++style.boldDepth;
    return true;
  }
  if (tag == "/b") {
    // Like the other refusals, this one comes before style or runs change, so the caller can go on
    // with the same style.
    if (style.boldDepth == 0) return false;
    --style.boldDepth;
    return true;
  }
  if (tag == "/color") {
    if (style.colors.empty()) return false;
    style.colors.pop_back();
    return true;
  }
  constexpr std::string_view kColor = "color=", kSprite = "sprite=";
  if (tag.starts_with(kColor)) {
    std::string_view value = tag.substr(kColor.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    const auto color = ParseHexColor(value);
    if (!color) return false;
    style.colors.push_back(*color);
    return true;
  }
  if (tag.starts_with(kSprite)) {
    const auto index = ParseIndex(tag.substr(kSprite.size()));
    if (!index) return false;
    runs.push_back({std::string(), style.boldDepth > 0, style.colors.empty() ? std::nullopt : std::optional(style.colors.back()), *index});
    return true;
  }
  return false;
}
}  // namespace

void ParseRichText(std::string_view text, std::vector<TextRun>& runs) {
  runs.clear();
  Style style;
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    // Text before the tag keeps the style in force before it.
    Style before = style;
    // A sprite run must follow the text before it, which is appended only once the tag is
    // accepted, so it waits here.
    std::vector<TextRun> scratch;
    if (ApplyTag(tag, style, scratch)) {
      Append(runs, text.substr(plainStart, i - plainStart), before);
      for (TextRun& r : scratch) runs.push_back(std::move(r));
      i = close + 1;
      plainStart = i;
    } else {
      ++i;  // not a tag: keep the '<' as text
    }
  }
  // Tags still open at the end apply up to it, and an unclosed '<' ends up here as text.
  Append(runs, text.substr(plainStart), style);
}

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  ParseRichText(text, runs);
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text)) out += run.text;
  return out;
}

}  // namespace Engine::UI
