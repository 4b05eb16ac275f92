#pragma once
// The geometry of the battle's markers, apart from any screen so it is tested headless: where a
// world point shows on the HUD canvas, where an arrow for a point out of view sits on the screen's
// edge, the bearing of a sound, the size of a dead-body marker by distance and the minimap's
// world-to-map transform. Canvas units, origin bottom-left, y up; angles in degrees clockwise
// from straight ahead (up on the screen).
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace Source::Scripts::UI {

struct CanvasPoint {
  Engine::Vector2 position{0.0f};  // canvas units from the bottom-left corner
  bool inFront = false;            // depth > 0; a point behind has no screen position
  bool onScreen = false;           // in front and inside the canvas rectangle
};

// The screen point of `world` on a canvas of `canvasSize` units showing `camera`'s view.
CanvasPoint PlaceOnCanvas(const Engine::Render::CameraParams& camera, Engine::Vector2 canvasSize,
                          Engine::Vector3 world);
// The projection of `camera` onto a canvas of `canvasSize` units, and the same placement with it
// worked out once for all the markers of a frame.
glm::mat4 CanvasViewProjection(const Engine::Render::CameraParams& camera, Engine::Vector2 canvasSize);
CanvasPoint PlaceOnCanvas(const glm::mat4& canvasViewProjection, Engine::Vector2 canvasSize, Engine::Vector3 world);

struct EdgeArrow {
  Engine::Vector2 position{0.0f};  // canvas units
  float angle = 0.0f;              // where the arrow points, degrees clockwise from up
};

// For a point out of view: the spot on the rectangle inset `margin` units from the canvas's edges
// in the direction of the point as the camera sees it (points behind the camera point the way the
// player would turn, never mirrored). A point straight behind points down.
EdgeArrow PlaceOnEdge(const Engine::Render::CameraParams& camera, Engine::Vector2 canvasSize, float margin,
                      Engine::Vector3 world);

// Horizontal bearing of `world` from the camera: 0 ahead, 90 right, ±180 behind.
float BearingFromCamera(const Engine::Render::CameraParams& camera, Engine::Vector3 world);

// Scale of a dead-body marker at squared distance `distanceSquared` from the camera: 1 nearer than
// 2 m, 0.25 beyond 40 m, falling linearly between.
float DeadBodyScale(float distanceSquared);

// The minimap's transform: world X and Z to map-content units (scale = content size ÷ world size),
// measured from the world rectangle's `position`.
struct MiniMapTransform {
  Engine::Vector2 scale{1.0f};
  Engine::Vector3 origin{0.0f};

  static MiniMapTransform For(Engine::Vector2 contentSize, Engine::Vector2 worldSize, Engine::Vector3 worldPosition);
  Engine::Vector2 WorldToMap(Engine::Vector3 world) const;
};

}  // namespace Source::Scripts::UI
