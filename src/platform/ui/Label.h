#pragma once
// A text node. The text is laid out again only when it, the style, the box or the canvas scale
// changes; drawing reuses the placed glyphs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Node.h"
#include "platform/ui/TextLayout.h"

namespace Engine::UI {

class Label : public Node {
 public:
  explicit Label(std::string name = {}, std::string text = {});

  // The text setter a localisation layer drives: UTF-8, rich-text tags allowed.
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }

  TextStyle style;
  // The alignment the text is placed with: the style's, with left and right swapped where the
  // label reads right to left.
  TextAlign PlacedAlign() const;
  // Pictures for <sprite=N>; index 0 is the coin icon unless replaced.
  std::vector<Sprite> sprites;
  // Glyph source; when null the canvas's library, then the process default.
  FontLibrary* fonts = nullptr;

  // Lays out now with the given library and scale (the draw pass does this itself) and
  // returns the result: for layout queries and tests.
  const TextLayout& EnsureLayout(FontLibrary& fonts, float pixelScale);
  const TextLayout& CurrentLayout() const { return layout_; }

 protected:
  void Draw(DrawContext& context) override;

 private:
  std::string text_;
  TextLayouter layouter_;
  TextLayout layout_;
  // What the current layout was made from.
  std::string laidText_;
  TextStyle laidStyle_;
  glm::vec2 laidBox_{-1.0f};
  float laidScale_ = 0.0f;
  const FontLibrary* laidFonts_ = nullptr;
  std::size_t laidSprites_ = 0;
  bool laidOnce_ = false;
};

}  // namespace Engine::UI
