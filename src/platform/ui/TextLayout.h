#pragma once
// Places the glyphs of a (rich) text in a box: style runs, greedy word wrapping (and wrapping
// between CJK or Thai characters, which have no spaces), alignment. Glyphs go left to right:
// right-to-left text arrives already in visual order.
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 36.0f;  // canvas units
  glm::vec4 color{1.0f};
  bool bold = false;
  TextAlign align = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = true;        // break lines that do not fit the box width
  bool richText = true;    // interpret <b>, <color>, <sprite>
  float lineSpacing = 1.0f;
  bool operator==(const TextStyle&) const = default;
};

// A glyph or inline sprite placed in the box: canvas units from the box's top-left, y down.
struct PlacedGlyph {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
  const Render::Image* texture = nullptr;
  glm::vec4 color{1.0f};
  char32_t codepoint = 0;
  int line = 0;
  bool sprite = false;
};

struct TextLine {
  float left = 0.0f;    // x of the first glyph's pen position
  float width = 0.0f;   // advance width without trailing spaces
  float baseline = 0.0f;
  int characters = 0;   // characters (and sprites) on the line, spaces included
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // only those with pixels (no spaces)
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // extent of the text block (widest line, all lines' height)
  int LineCount() const { return static_cast<int>(lines.size()); }
};

class TextLayouter {
 public:
  // Lays `text` out in a box of `box` canvas units. `pixelScale` is pixels per canvas unit:
  // glyphs are rasterised at fontSize * pixelScale pixels so they stay sharp at any window size.
  void Layout(FontLibrary& fonts, std::string_view text, const TextStyle& style, const glm::vec2& box, float pixelScale,
              std::span<const Sprite> sprites, TextLayout& out);

 private:
  struct Item {
    char32_t codepoint = 0;
    const GlyphInfo* glyph = nullptr;
    glm::vec4 color{1.0f};
    int sprite = -1;
    float advance = 0.0f;
  };
  void Collect(FontLibrary& fonts, std::string_view text, const TextStyle& style, int pixelSize, float unitsPerPixel,
               float spriteSize);
  void BreakLines(const TextStyle& style, float boxWidth);

  std::vector<TextRun> runs_;
  std::vector<Item> items_;
  struct Span {
    std::size_t begin, end;
  };
  std::vector<Span> spans_;
};

}  // namespace Engine::UI
