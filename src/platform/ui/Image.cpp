/*
 * Draws a node as a tinted rectangle, whole or partly filled. Draw passes the node's world
 * rectangle to DrawArea, which converts it to pixels and crops it. Straight fills and full images
 * end as one quad, while a partial radial fill becomes a fan of triangles built by RadialFill.
 * Positions and texture coordinates are cut together, so a partial fill reveals the sprite instead
 * of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Engine::UI {

namespace {
struct PixelArea {
  glm::vec2 min, max;    // pixels, top-left / bottom-right
  glm::vec2 uvMin, uvMax;
};

// Point on the rectangle's edge in direction `angle` from its centre (radians, 0 = up, clockwise).
glm::vec2 EdgePoint(const PixelArea& a, float angle) {
  const glm::vec2 centre = (a.min + a.max) * 0.5f;
  const glm::vec2 half = (a.max - a.min) * 0.5f;
  const glm::vec2 dir(std::sin(angle), -std::cos(angle));  // pixels: y down
  // Distances along dir to the vertical and horizontal sides; the shorter one is met first. A
  // direction parallel to a side gets a huge distance instead of a division by zero. With half
  // sizes 50 and 20 at 45 degrees, 28.3 beats 70.7 and the point lies 20 right and 20 up.
  const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
  const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
  return centre + dir * std::min(tx, ty);
}

glm::vec2 UvAt(const PixelArea& a, const glm::vec2& p) {
  // The lower bound keeps an area of zero width or height from dividing by zero.
  const glm::vec2 t = (p - a.min) / glm::max(a.max - a.min, glm::vec2(1e-6f));
  return a.uvMin + (a.uvMax - a.uvMin) * t;
}

void RadialFill(Render::UiDrawList& list, const PixelArea& a, float amount, float startAngle, bool clockwise,
                std::uint32_t color, const Render::Image* texture) {
  const float sweep = glm::two_pi<float>() * amount * (clockwise ? 1.0f : -1.0f);
  const glm::vec2 centre = (a.min + a.max) * 0.5f;
  const Render::UiVertex c{centre, UvAt(a, centre), color};
  // Step so that every corner of the rectangle is a vertex: triangles between consecutive edge
  // points then cover exactly the swept part.
  const glm::vec2 half = (a.max - a.min) * 0.5f;
  // The arguments are x then y because angles start at straight up. A square gives 45 degrees,
  // with the other corners at 135, 225 and 315.
  const float cornerAngle = std::atan2(half.x, half.y);
  const float corners[] = {cornerAngle, glm::pi<float>() - cornerAngle, glm::pi<float>() + cornerAngle,
                           glm::two_pi<float>() - cornerAngle};
  float from = startAngle;
  const float to = startAngle + sweep;
  // The small margin ends the loop despite rounding and, in the corner tests, keeps a corner just
  // reached from being chosen again.
  while (clockwise ? from < to - 1e-5f : from > to + 1e-5f) {
    float next = to;
    // The sweep can leave the range of one turn: from the left edge (270 degrees) a clockwise fill
    // can run to 630. Corners are therefore tried in neighbouring turns too.
    for (int turn = -1; turn <= 2; ++turn) {
      for (float corner : corners) {
        const float k = corner + glm::two_pi<float>() * static_cast<float>(turn);
        if (clockwise && k > from + 1e-5f && k < next) next = k;
        if (!clockwise && k < from - 1e-5f && k > next) next = k;
      }
    }
    const glm::vec2 p = EdgePoint(a, from), q = EdgePoint(a, next);
    list.AddTriangle(c, {p, UvAt(a, p), color}, {q, UvAt(a, q), color}, texture);
    from = next;
  }
}
}  // namespace

Image::Image(std::string name, glm::vec4 c) : Node(std::move(name)), color(c) { raycastTarget = true; }

void Image::Draw(DrawContext& context) { DrawArea(context, WorldRect(), color); }

void Image::DrawArea(DrawContext& context, const Rect& area, const glm::vec4& tint) const {
  glm::vec4 c = tint;
  c.a *= context.alpha;
  if (c.a <= 0.0f) return;
  const std::uint32_t packed = Render::PackColor(c);
  // Canvas y runs up and pixel y runs down, so the top-left pixel corner comes from min.x and
  // max.y.
  PixelArea a{context.ToPixels({area.min.x, area.max.y}), context.ToPixels({area.max.x, area.min.y}),
              sprite.uvMin, sprite.uvMax};
  const float amount = filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0.0f) return;
  if (filled && amount < 1.0f) {
    int origin = static_cast<int>(fillOrigin);
    if (fillMethod == FillMethod::Horizontal) {
      if (RightToLeft()) origin = 1 - origin;  // a bar read from the right fills from the right
      // A bar 200 pixels wide at 0.25 keeps 50 pixels and a quarter of the sprite's texture width.
      const float w = (a.max.x - a.min.x) * amount, uw = (a.uvMax.x - a.uvMin.x) * amount;
      if (origin == 0) { a.max.x = a.min.x + w; a.uvMax.x = a.uvMin.x + uw; }
      else { a.min.x = a.max.x - w; a.uvMin.x = a.uvMax.x - uw; }
    } else if (fillMethod == FillMethod::Vertical) {
      const float h = (a.max.y - a.min.y) * amount, uh = (a.uvMax.y - a.uvMin.y) * amount;
      if (origin == 0) { a.min.y = a.max.y - h; a.uvMin.y = a.uvMax.y - uh; }  // from the bottom
      else { a.max.y = a.min.y + h; a.uvMax.y = a.uvMin.y + uh; }
    } else {
      // Angles run clockwise from straight up: bottom, right, top, left.
      const float starts[] = {glm::pi<float>(), glm::half_pi<float>(), 0.0f, 1.5f * glm::pi<float>()};
      const float start = starts[std::clamp(origin, 0, 3)];
      RadialFill(*context.list, a, amount, start, fillClockwise, packed, sprite.image);
      return;
    }
  }
  context.list->AddQuad(a.min, a.max, a.uvMin, a.uvMax, packed, sprite.image);
}

}  // namespace Engine::UI
