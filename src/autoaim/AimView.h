#pragma once
// What the aim assistance needs of the player's camera, as a value: where it is, where it looks,
// its vertical field of view, the screen it draws into and its view-projection matrix. The
// projection is the renderer's (the caller fills `viewProjection` from the camera), so a point
// lands on the same pixel here as on the screen; keeping the camera out of this folder keeps the
// bots, which carry targets, free of the renderer.
#include "platform/core/Math.h"

struct AimView {
  Engine::Vector3 position{0.0f};
  Engine::Vector3 forward{0.0f, 0.0f, 1.0f};  // unit length
  float fieldOfView = 60.0f;                  // vertical, degrees
  int width = 1920;                           // pixels, >= 1
  int height = 1080;                          // pixels, >= 1
  Engine::Matrix4 viewProjection{1.0f};

  // Pixel position of a world point: x from the left edge, y from the bottom edge, z the depth in
  // front of the camera (negative behind it).
  Engine::Vector3 ToScreen(const Engine::Vector3& world) const;
  // The crosshair: the screen centre with integer halving.
  Engine::Vector2 Centre() const { return {static_cast<float>(width / 2), static_cast<float>(height / 2)}; }
};
