#pragma once
// A coloured rectangle, optionally showing a sprite, optionally filled only in part (progress
// bars, cooldown rings).
#include "platform/ui/Node.h"
#include "platform/ui/Sprite.h"

namespace Engine::UI {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left/Right; Vertical: Bottom/Top; radial: the edge the
// sweep starts from.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

class Image : public Node {
 public:
  explicit Image(std::string name = {}, glm::vec4 color = glm::vec4(1.0f));

  glm::vec4 color{1.0f};
  Sprite sprite;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1.0f;  // [0, 1]
  bool fillClockwise = true;

 protected:
  void Draw(DrawContext& context) override;
  // Draws `area` (canvas units) with this image's sprite and colour, honouring the fill.
  void DrawArea(DrawContext& context, const Rect& area, const glm::vec4& tint) const;
};

}  // namespace Engine::UI
