#pragma once
// Drawn pieces of the battle's markers that the toolkit's rectangles cannot show: an arrow turned
// to any angle (edge arrows, the fire-direction marker, minimap icons). It fills its rectangle,
// pointing up at angle 0 and turning clockwise.
#include "platform/ui/Node.h"

namespace Source::Scripts::UI {

// The skull of strong enemies and dead bodies: U+2620 of the interface font, a picture rather than
// a text to translate.
inline constexpr const char* kSkullGlyph = "\xE2\x98\xA0";

class ArrowShape : public Engine::UI::Node {
 public:
  explicit ArrowShape(std::string name = {}, glm::vec4 color = glm::vec4(1.0f));

  glm::vec4 color{1.0f};
  float angle = 0.0f;  // degrees clockwise from up
  // A notch in the arrow's tail, as a fraction of its height (0: a plain triangle).
  float notch = 0.35f;

 protected:
  void Draw(Engine::UI::DrawContext& context) override;
};

}  // namespace Source::Scripts::UI
