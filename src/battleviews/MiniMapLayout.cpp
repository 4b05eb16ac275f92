/*
 * Turns the map's primitives into flat four-cornered footprints and draws each as two triangles.
 * Corners are worked out only when the geometry or the transform changes; either may be set first,
 * since each setter rebuilds from the kept copy of the other. Drawing just adds the scroll offset,
 * so following the player needs no rebuild.
 */
#include "battleviews/MiniMapLayout.h"

#include <algorithm>
#include <cmath>

namespace Source::Scripts::UI {

using Maps::PrimitiveKind;

namespace {

// Ramps and stairs are walked on: floor, whatever their rise.
bool IsWall(const Maps::Primitive& p, float wallHeight) {
  switch (p.kind) {
    case PrimitiveKind::Box: return p.size.y > wallHeight;
    case PrimitiveKind::Cylinder: return p.height > wallHeight;
    case PrimitiveKind::Ramp:
    case PrimitiveKind::Stairs: return false;
  }
  return false;
}

// A cylinder is shown as the square around it: radius 3 gives a 6 by 6 footprint.
Engine::Vector2 HalfExtents(const Maps::Primitive& p) {
  if (p.kind == PrimitiveKind::Cylinder) return Engine::Vector2(p.radius);
  return Engine::Vector2(p.size.x, p.size.z) * 0.5f;
}

}  // namespace

MiniMapLayout::MiniMapLayout(glm::vec4 floorColor, glm::vec4 wallColor, float wallHeight)
    : Node("MiniMapLayout"), floorColor_(floorColor), wallColor_(wallColor), wallHeight_(wallHeight) {}

void MiniMapLayout::SetGeometry(const Maps::MapData& map) {
  geometry_ = map.geometry;
  Rebuild();
}

void MiniMapLayout::SetTransform(const MiniMapTransform& transform) {
  transform_ = transform;
  Rebuild();
}

void MiniMapLayout::Rebuild() {
  footprints_.clear();
  footprints_.reserve(geometry_.size());
  for (const Maps::Primitive& p : geometry_) {
    const Engine::Vector2 half = HalfExtents(p);
    const float radians = glm::radians(p.rotationY);
    const float c = std::cos(radians), s = std::sin(radians);
    Footprint footprint;
    footprint.wall = IsWall(p, wallHeight_);
    // The corners run around the outline, which lets Draw split the shape along the diagonal from
    // 0 to 2; a crossing order would fold the triangles over each other.
    const Engine::Vector2 signs[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
      // For half extents (2, 1) and a turn of 90 degrees, the corner (2, 1) moves to (1, -2), so
      // width and depth change places.
      const Engine::Vector2 local = half * signs[i];
      // A turn about +Y by rotationY (left-handed: +Z toward +X).
      const Engine::Vector3 world = p.position + Engine::Vector3(local.x * c + local.y * s, 0.0f, -local.x * s + local.y * c);
      footprint.corners[i] = transform_.WorldToMap(world);
    }
    footprints_.push_back(footprint);
  }
  // Draw follows the list's order, so walls must come last to cover floors. The stable form keeps
  // the map's own order within each group.
  std::stable_partition(footprints_.begin(), footprints_.end(), [](const Footprint& f) { return !f.wall; });
}

void MiniMapLayout::Draw(Engine::UI::DrawContext& context) {
  const Engine::Vector2 centre = WorldRect().Center() + offset;
  // Both colours are packed once per draw, with the inherited alpha applied to them.
  const std::uint32_t floor = Engine::Render::PackColor({floorColor_.r, floorColor_.g, floorColor_.b, floorColor_.a * context.alpha});
  const std::uint32_t wall = Engine::Render::PackColor({wallColor_.r, wallColor_.g, wallColor_.b, wallColor_.a * context.alpha});
  for (const Footprint& f : footprints_) {
    const std::uint32_t color = f.wall ? wall : floor;
    Engine::Render::UiVertex v[4];
    for (std::size_t i = 0; i < 4; ++i) v[i] = {context.ToPixels(centre + f.corners[i]), glm::vec2(0.5f), color};
    context.list->AddTriangle(v[0], v[1], v[2], nullptr);
    context.list->AddTriangle(v[0], v[2], v[3], nullptr);
  }
}

}  // namespace Source::Scripts::UI
