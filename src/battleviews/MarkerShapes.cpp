/*
 * Draws a filled arrow as two triangles that meet along the line from tip to tail, sized to the
 * node's rectangle and turned about its centre. The angle is read at each draw, so turning the
 * arrow takes no more than setting it.
 */
#include "battleviews/MarkerShapes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Source::Scripts::UI {

using Engine::Render::UiVertex;

ArrowShape::ArrowShape(std::string name, glm::vec4 c) : Node(std::move(name)), color(c) {}

void ArrowShape::Draw(Engine::UI::DrawContext& context) {
  glm::vec4 c = color;
  c.a *= context.alpha;
  if (c.a <= 0.0f) return;
  const Engine::UI::Rect& r = WorldRect();
  const glm::vec2 centre = r.Center();
  const glm::vec2 half = r.Size() * 0.5f;
  const float radians = glm::radians(angle);
  const float s = std::sin(radians), k = std::cos(radians);
  // Canvas units, y up: turning clockwise by `angle`.
  auto at = [&](glm::vec2 local) {
    // At 90 degrees s is 1 and k is 0, so the tip (0, h) lands on (h, 0), pointing right.
    const glm::vec2 turned(local.x * k + local.y * s, -local.x * s + local.y * k);
    return UiVertex{context.ToPixels(centre + turned), glm::vec2(0.5f), Engine::Render::PackColor(c)};
  };
  const UiVertex tip = at({0.0f, half.y});
  const UiVertex left = at({-half.x, -half.y});
  const UiVertex right = at({half.x, -half.y});
  // With a half height of 10 and a notch of 0.35 the tail sits at -10 + 7 = -3.
  const UiVertex tail = at({0.0f, -half.y + 2.0f * half.y * notch});
  context.list->AddTriangle(tip, left, tail, nullptr);
  context.list->AddTriangle(tip, tail, right, nullptr);
}

}  // namespace Source::Scripts::UI
