/*
 * Turns a string into positioned, textured quads inside a box, with y growing downwards from the
 * box's top. Collect flattens the styled runs into one item per character or icon, BreakLines cuts
 * the items into index spans, and Layout measures and aligns those spans before placing the quads.
 * The steps must run in that order, since they pass their results through items_ and spans_. Each
 * call overwrites these buffers, so a layouter works on one text at a time.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces between words: a line may break between two of their characters.
bool IsUnspacedScript(char32_t c) {
  return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Thai vowel and tone marks sit on the previous character and must stay with it.
bool IsCombiningMark(char32_t c) {
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x0300 && c <= 0x036F);
}
}  // namespace

void TextLayouter::Collect(FontLibrary& fonts, std::string_view text, const TextStyle& style, int pixelSize,
                           float unitsPerPixel, float spriteSize) {
  items_.clear();
  runs_.clear();
  if (style.richText) {
    ParseRichText(text, runs_);
  } else {
    runs_.push_back({std::string(text), false, std::nullopt, -1});
  }
  for (const TextRun& run : runs_) {
    // A run's colour replaces the label's, but its alpha is multiplied by the label's, so a faded
    // label fades its coloured parts too: 0.5 in both gives 0.25.
    const glm::vec4 color = run.color ? *run.color * glm::vec4(1, 1, 1, style.color.a) : style.color;
    if (run.sprite >= 0) {
      items_.push_back({0xFFFC, nullptr, color, run.sprite, spriteSize});
      continue;
    }
    const bool bold = style.bold || run.bold;
    for (std::size_t i = 0; i < run.text.size();) {
      const char32_t cp = NextCodepoint(run.text, i);
      // Dropping the carriage return makes a CR LF pair count as one line break.
      if (cp == U'\r') continue;
      if (cp == U'\n') {
        items_.push_back({cp, nullptr, color, -1, 0.0f});
        continue;
      }
      // A tab is drawn as a space but keeps its own code, which IsSpace also accepts. The item
      // stores the glyph's address, so it must stay valid until Layout has placed the text.
      const GlyphInfo& glyph = fonts.Glyph(cp == U'\t' ? U' ' : cp, pixelSize, bold);
      items_.push_back({cp, &glyph, color, -1, glyph.advance * unitsPerPixel});
    }
  }
}

void TextLayouter::BreakLines(const TextStyle& style, float boxWidth) {
  spans_.clear();
  std::size_t start = 0;
  std::size_t lastBreak = 0;  // 0: no break opportunity on this line yet
  float x = 0.0f;
  const auto finish = [&](std::size_t end) {
    spans_.push_back({start, end});
    start = end;
    lastBreak = 0;
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.codepoint == U'\n') {
      // The newline itself belongs to no span, so two in a row produce an empty line between them.
      finish(i);
      start = i + 1;
      x = 0.0f;
      continue;
    }
    // Only the preceding character's script is tested; a mark is kept with its base by not
    // allowing a break before it.
    if (i > start && IsUnspacedScript(items_[i - 1].codepoint) && !IsCombiningMark(item.codepoint) && !IsSpace(item.codepoint)) {
      lastBreak = i;
    }
    // Requiring i > start puts at least one item on each wrapped line, even in a box narrower than
    // a glyph. Spaces never cause a wrap and may hang over the edge. The small tolerance keeps
    // rounding from wrapping text that exactly fits.
    if (style.wrap && i > start && !IsSpace(item.codepoint) && !IsCombiningMark(item.codepoint) && x + item.advance > boxWidth + 1e-3f) {
      // Without a break opportunity the word is split right before the item that does not fit.
      finish(lastBreak > start ? lastBreak : i);
      // A wrapped line does not start with the spaces it broke at.
      while (start < i && IsSpace(items_[start].codepoint)) ++start;
      x = 0.0f;
      // Items after the break move to the new line and count towards its width. With advances of
      // 10 and a box of 45, "ab cd" overflows at d; c is carried over, so x restarts at 10.
      for (std::size_t k = start; k < i; ++k) x += items_[k].advance;
    }
    x += item.advance;
    if (IsSpace(item.codepoint)) lastBreak = i + 1;
  }
  // The last line is added even when empty, so an empty text still has one line and its height.
  spans_.push_back({start, items_.size()});
}

void TextLayouter::Layout(FontLibrary& fonts, std::string_view text, const TextStyle& style, const glm::vec2& box,
                          float pixelScale, std::span<const Sprite> sprites, TextLayout& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.size = glm::vec2(0.0f);
  const int pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize * pixelScale)), 4, 256);
  // Dividing by the rounded pixel size keeps the text at its nominal size: font size 20 at scale
  // 1.33 uses 27-pixel glyphs, each pixel worth 20/27 units.
  const float unitsPerPixel = style.fontSize / static_cast<float>(pixelSize);
  const FontMetrics metrics = fonts.Metrics(pixelSize);
  const float ascender = metrics.ascender * unitsPerPixel;
  const float lineHeight = metrics.lineHeight * unitsPerPixel * style.lineSpacing;
  const float spriteSize = ascender;
  Collect(fonts, text, style, pixelSize, unitsPerPixel, spriteSize);
  BreakLines(style, box.x);

  for (std::size_t l = 0; l < spans_.size(); ++l) {
    const Span span = spans_[l];
    TextLine line;
    line.characters = static_cast<int>(span.end - span.begin);
    // Trailing spaces are left out of the width so they do not shift centred or right-aligned
    // lines, though the character count includes them.
    std::size_t visibleEnd = span.end;
    while (visibleEnd > span.begin && IsSpace(items_[visibleEnd - 1].codepoint)) --visibleEnd;
    for (std::size_t i = span.begin; i < visibleEnd; ++i) line.width += items_[i].advance;
    line.baseline = ascender + lineHeight * static_cast<float>(l);
    if (style.align == TextAlign::Center) line.left = (box.x - line.width) * 0.5f;
    if (style.align == TextAlign::Right) line.left = box.x - line.width;
    out.lines.push_back(line);
    out.size.x = std::max(out.size.x, line.width);
  }
  out.size.y = lineHeight * static_cast<float>(spans_.size());
  float top = 0.0f;
  // Text taller than the box gives a negative top and spills out equally above and below.
  if (style.verticalAlign == VerticalAlign::Middle) top = (box.y - out.size.y) * 0.5f;
  if (style.verticalAlign == VerticalAlign::Bottom) top = box.y - out.size.y;

  for (std::size_t l = 0; l < spans_.size(); ++l) {
    TextLine& line = out.lines[l];
    line.baseline += top;
    float pen = line.left;
    for (std::size_t i = spans_[l].begin; i < spans_[l].end; ++i) {
      const Item& item = items_[i];
      PlacedGlyph g;
      g.codepoint = item.codepoint;
      g.color = item.color;
      g.line = static_cast<int>(l);
      if (item.sprite >= 0) {
        // An icon that cannot be resolved draws nothing, but the pen still advances and leaves its
        // gap.
        if (static_cast<std::size_t>(item.sprite) < sprites.size() && sprites[item.sprite].Valid()) {
          const Sprite& sprite = sprites[item.sprite];
          g.sprite = true;
          g.min = {pen, line.baseline - spriteSize * 0.9f};
          g.max = g.min + glm::vec2(spriteSize);
          g.uvMin = sprite.uvMin;
          g.uvMax = sprite.uvMax;
          g.texture = sprite.image;
          // Icons keep their own colours; only the label's alpha applies, not the run's colour.
          g.color = glm::vec4(1, 1, 1, style.color.a);
          out.glyphs.push_back(g);
        }
      } else if (item.glyph && item.glyph->page) {
        const GlyphInfo& glyph = *item.glyph;
        g.min = {pen + static_cast<float>(glyph.bearingX) * unitsPerPixel,
                 line.baseline - static_cast<float>(glyph.bearingY) * unitsPerPixel};
        g.max = g.min + glm::vec2(static_cast<float>(glyph.width), static_cast<float>(glyph.height)) * unitsPerPixel;
        g.uvMin = glyph.uvMin;
        g.uvMax = glyph.uvMax;
        g.texture = glyph.page;
        out.glyphs.push_back(g);
      }
      pen += item.advance;
    }
  }
}

}  // namespace Engine::UI
