/*
 * Draws text from a stored layout. Draw picks a font library, gets the layout through EnsureLayout
 * and adds one quad per visible glyph. EnsureLayout keeps a copy of its inputs beside the result
 * and calls the layouter only when one of them differs.
 */
#include "platform/ui/Label.h"

namespace Engine::UI {

Label::Label(std::string name, std::string text) : Node(std::move(name)), text_(std::move(text)) {
  sprites.push_back(DefaultSprites::Coin());
}

void Label::SetText(std::string_view text) {
  if (text_ != text) text_.assign(text);
}

TextAlign Label::PlacedAlign() const {
  if (!RightToLeft() || style.align == TextAlign::Center) return style.align;
  return style.align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
}

const TextLayout& Label::EnsureLayout(FontLibrary& library, float pixelScale) {
  const glm::vec2 box = WorldRect().Size();
  TextStyle placed = style;
  // The swapped alignment goes into the copy that is compared, so a change of reading direction
  // also triggers a new layout.
  placed.align = PlacedAlign();
  if (laidOnce_ && laidText_ == text_ && laidStyle_ == placed && laidBox_ == box && laidScale_ == pixelScale &&
      laidFonts_ == &library && laidSprites_ == sprites.size()) {
    return layout_;
  }
  layouter_.Layout(library, text_, placed, box, pixelScale, sprites, layout_);
  laidText_ = text_;
  laidStyle_ = placed;
  laidBox_ = box;
  laidScale_ = pixelScale;
  laidFonts_ = &library;
  laidSprites_ = sprites.size();
  laidOnce_ = true;
  return layout_;
}

void Label::Draw(DrawContext& context) {
  FontLibrary* library = fonts ? fonts : context.fonts ? context.fonts : FontLibrary::Default();
  if (!library || text_.empty()) return;
  const TextLayout& layout = EnsureLayout(*library, context.scale);
  // Glyph positions are canvas units from the box's top-left corner, so they are scaled before
  // being added to this pixel origin.
  const glm::vec2 origin = context.ToPixels({WorldRect().min.x, WorldRect().max.y});
  for (const PlacedGlyph& g : layout.glyphs) {
    glm::vec4 c = g.color;
    c.a *= context.alpha;
    if (c.a <= 0.0f) continue;
    context.list->AddQuad(origin + g.min * context.scale, origin + g.max * context.scale, g.uvMin, g.uvMax,
                          Render::PackColor(c), g.texture);
  }
}

}  // namespace Engine::UI
