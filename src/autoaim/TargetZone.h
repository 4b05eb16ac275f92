#pragma once
// One aimable zone of a bot (body or head) as a box around its origin, and that box's rectangle on
// the screen: the box's eight corners projected by the player's camera.
#include <array>

#include "autoaim/AimView.h"
#include "platform/core/Math.h"

// A screen rectangle in pixels, y growing downward from the top edge.
struct ScreenRect {
  float x = 0;  // left
  float y = 0;  // top
  float width = 0;
  float height = 0;

  Engine::Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float Bottom() const { return y + height; }
  // Half-open on the far edges, as the crosshair tests want it.
  bool Contains(Engine::Vector2 point) const {
    return x <= point.x && point.x < x + width && y <= point.y && point.y < y + height;
  }
};

class TargetZone {
 public:
  // Share of a collider's radius and height the zone's box covers: a little inside the silhouette,
  // so the assist holds the crosshair on the body rather than on its outline.
  static constexpr float kWidthShare = 0.5f;
  static constexpr float kHeightShare = 0.88f;

  TargetZone() = default;
  // A zone for a collider of `radius` and `height` metres (a sphere: height = 2 × radius).
  TargetZone(float radius, float height);

  // The projected box centred on `origin` (raised by the zone's offset): least and greatest x of
  // the corners, the top taken from the greatest y.
  ScreenRect ScreenRectAt(const Engine::Vector3& origin, const AimView& view) const;
  const Engine::Vector3& Size() const { return _zoneParams; }

 private:
  Engine::Vector3 _zoneParams{0.0f};  // box size, metres
  float _zoneOffset = 0.0f;           // lift of the box's centre above the origin, metres
};
