/*
 * Sizes a box from a collider and bounds its eight projected corners with an upright screen
 * rectangle.
 */
#include "autoaim/TargetZone.h"

#include <limits>

TargetZone::TargetZone(float radius, float height)
    : _zoneParams{kWidthShare * radius, kHeightShare * height, kWidthShare * radius} {}

ScreenRect TargetZone::ScreenRectAt(const Engine::Vector3& origin, const AimView& view) const {
  const Engine::Vector3 centre = origin + Engine::Vector3{0.0f, _zoneOffset, 0.0f};
  const Engine::Vector3 half = _zoneParams * 0.5f;
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  float minY = minX, maxY = maxX;
  // The index's three low bits pick the sign on each axis: 5, binary 101, is +x, −y, +z.
  for (int corner = 0; corner < 8; ++corner) {
    const Engine::Vector3 offset{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                 corner & 4 ? half.z : -half.z};
    const Engine::Vector3 p = view.ToScreen(centre + offset);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Projected y grows upward but ScreenRect's grows downward: in a view 1080 high, corners from
  // 500 to 700 give a top of 380 and a height of 200.
  return {minX, static_cast<float>(view.height) - maxY, maxX - minX, maxY - minY};
}
