/*
 * Pure geometry for the markers: world points to canvas points, edge arrows, bearings, distance
 * scaling and minimap positions. Nothing is stored between calls, so results depend on the
 * arguments alone.
 */
#include "battleviews/MarkerMaths.h"

#include <algorithm>
#include <cmath>

namespace Source::Scripts::UI {
namespace {

// The squared limits let DeadBodyScale() skip the square root outside the range. kDeadNearSquared
// must stay the square of kDeadNear, or the scale jumps at the near limit.
constexpr float kDeadNearSquared = 2.0f * 2.0f;
constexpr float kDeadFarSquared = 40.0f * 40.0f;
constexpr float kDeadMaxScale = 1.0f;
constexpr float kDeadMinScale = 0.25f;
constexpr float kDeadNear = 2.0f;
constexpr float kDistanceFactor = 0.38f;
constexpr float kSizeFactor = 0.0075f;

Engine::Vector3 ToCameraSpace(const Engine::Render::CameraParams& camera, Engine::Vector3 world) {
  return glm::inverse(camera.rotation) * (world - camera.position);
}

}  // namespace

CanvasPoint PlaceOnCanvas(const Engine::Render::CameraParams& camera, Engine::Vector2 canvasSize, Engine::Vector3 world) {
  return PlaceOnCanvas(CanvasViewProjection(camera, canvasSize), canvasSize, world);
}

glm::mat4 CanvasViewProjection(const Engine::Render::CameraParams& camera, Engine::Vector2 canvasSize) {
  return Engine::Render::ViewProjection(camera, canvasSize.x / std::max(1.0f, canvasSize.y));
}

// Viewport coordinates are fractions of the canvas: (0.5, 0.25) on 1920×1080 gives (960, 270).
// Behind the camera, position is left at its default, so callers check inFront first.
CanvasPoint PlaceOnCanvas(const glm::mat4& canvasViewProjection, Engine::Vector2 canvasSize, Engine::Vector3 world) {
  const Engine::Vector3 viewport = Engine::Render::WorldToViewportPoint(canvasViewProjection, world);
  CanvasPoint point;
  point.inFront = viewport.z > 0.0f;
  point.onScreen = Engine::Render::IsOnScreen(viewport);
  if (point.inFront) point.position = Engine::Vector2(viewport.x, viewport.y) * canvasSize;
  return point;
}

EdgeArrow PlaceOnEdge(const Engine::Render::CameraParams& camera, Engine::Vector2 canvasSize, float margin,
                      Engine::Vector3 world) {
  const Engine::Vector3 local = ToCameraSpace(camera, world);
  // The screen direction of a point in front is its projection's; the same division by the
  // half-extents of the view keeps points behind pointing the way the player would turn.
  const float tanHalfY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float tanHalfX = tanHalfY * canvasSize.x / std::max(1.0f, canvasSize.y);
  Engine::Vector2 direction(local.x / tanHalfX, local.y / tanHalfY);
  // A target straight ahead or straight behind has no sideways direction, so the arrow points
  // down.
  if (glm::dot(direction, direction) < 1e-8f) direction = {0.0f, -1.0f};
  const Engine::Vector2 half = glm::max(canvasSize * 0.5f - Engine::Vector2(margin), Engine::Vector2(0.0f));
  const Engine::Vector2 scaled = direction * canvasSize * 0.5f;  // canvas units, same angle on screen
  // The smaller factor is the edge met first; the huge value rules out an axis the direction
  // barely moves along. On 1920×1080 with margin 70, direction (1, 0) gives scaled (960, 0) and tx
  // 890/960, so the arrow lands at (1850, 540).
  const float tx = std::abs(scaled.x) > 1e-6f ? half.x / std::abs(scaled.x) : 1e30f;
  const float ty = std::abs(scaled.y) > 1e-6f ? half.y / std::abs(scaled.y) : 1e30f;
  EdgeArrow arrow;
  arrow.position = canvasSize * 0.5f + scaled * std::min(tx, ty);
  // With x as the first argument, the angle is 0 for up and grows clockwise: 90 is right.
  arrow.angle = glm::degrees(std::atan2(scaled.x, scaled.y));
  return arrow;
}

float BearingFromCamera(const Engine::Render::CameraParams& camera, Engine::Vector3 world) {
  const Engine::Vector3 local = ToCameraSpace(camera, world);
  // Zero is straight ahead, positive is to the right, and values near ±180 are behind.
  return glm::degrees(std::atan2(local.x, local.z));
}

float DeadBodyScale(float distanceSquared) {
  if (distanceSquared < kDeadNearSquared) return kDeadMaxScale;
  if (distanceSquared > kDeadFarSquared) return kDeadMinScale;
  const float distance = std::sqrt(distanceSquared);
  // Falls linearly and meets both limits: 1 at 2 m, 0.625 at 21 m and 1 - 38 / 0.38 * 0.0075 =
  // 0.25 at 40 m. Changing one constant alone breaks that join.
  return kDeadMaxScale + (distance - kDeadNear) / -kDistanceFactor * kSizeFactor;
}

MiniMapTransform MiniMapTransform::For(Engine::Vector2 contentSize, Engine::Vector2 worldSize, Engine::Vector3 worldPosition) {
  MiniMapTransform t;
  // The floor avoids dividing by an empty world size. Each axis scales separately: 300×300 content
  // over a 100×60 world gives (3, 5).
  t.scale = contentSize / glm::max(worldSize, Engine::Vector2(1e-3f));
  t.origin = worldPosition;
  return t;
}

Engine::Vector2 MiniMapTransform::WorldToMap(Engine::Vector3 world) const {
  // World z becomes map y and height is dropped; the origin maps to (0, 0).
  return Engine::Vector2(world.x - origin.x, world.z - origin.z) * scale;
}

}  // namespace Source::Scripts::UI
