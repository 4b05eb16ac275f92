#include "autoaim/AimView.h"

Engine::Vector3 AimView::ToScreen(const Engine::Vector3& world) const {
  const Engine::Vector4 clip = viewProjection * Engine::Vector4(world, 1.0f);
  // clip.w is the distance along the view axis; a point on the camera plane must not divide by 0.
  const float depth = clip.w;
  const float w = depth == 0.0f ? 1e-6f : depth;
  return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(width), (clip.y / w * 0.5f + 0.5f) * static_cast<float>(height),
          depth};
}
