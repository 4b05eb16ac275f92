/*
 * Converts between world space, the unit viewport and pixels, and culls boxes against the view.
 * Projection, picking and the planes given to Frustum all rest on the same view-projection matrix,
 * so they agree as long as callers pass the same camera and aspect. Apart from the planes a
 * Frustum holds, nothing is kept between calls.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Render {

namespace {
// Negating Z turns the left-handed game frame into GL's right-handed eye frame.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

glm::mat4 CameraToWorld(const CameraParams& camera) {
  return glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(camera.rotation);
}
}  // namespace

glm::vec3 CameraForward(const CameraParams& camera) { return camera.rotation * glm::vec3(0, 0, 1); }
glm::vec3 CameraRight(const CameraParams& camera) { return camera.rotation * glm::vec3(1, 0, 0); }
glm::vec3 CameraUp(const CameraParams& camera) { return camera.rotation * glm::vec3(0, 1, 0); }

// The inverse takes the world into the camera's own frame, then Z flips. For an unrotated camera
// at the origin, (0, 0, 5) becomes (0, 0, -5).
glm::mat4 ViewMatrix(const CameraParams& camera) { return kFlipZ * glm::inverse(CameraToWorld(camera)); }

glm::mat4 ProjectionMatrix(const CameraParams& camera, float aspect) {
  return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

glm::mat4 ViewProjection(const CameraParams& camera, float aspect) {
  return ProjectionMatrix(camera, aspect) * ViewMatrix(camera);
}

glm::vec3 WorldToViewportPoint(const CameraParams& camera, float aspect, const glm::vec3& world) {
  return WorldToViewportPoint(ViewProjection(camera, aspect), world);
}

glm::vec3 WorldToViewportPoint(const glm::mat4& viewProjection, const glm::vec3& world) {
  const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
  // clip.w is the eye-space distance along the view axis, i.e. the depth in front of the camera.
  const float depth = clip.w;
  // Avoids dividing by zero for a point level with the camera; the returned depth stays 0, so
  // IsOnScreen still rejects it. With a 90 degree field of view and aspect 1, (5, 0, 10) in front
  // of an unrotated camera at the origin gives (0.75, 0.5, 10).
  const float w = depth == 0.0f ? 1e-6f : depth;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

glm::vec3 WorldToScreenPoint(const CameraParams& camera, const Viewport& viewport, const glm::vec3& world) {
  const glm::vec3 v = WorldToViewportPoint(camera, viewport.Aspect(), world);
  return {v.x * static_cast<float>(viewport.width), v.y * static_cast<float>(viewport.height), v.z};
}

// Takes a viewport point, not pixels. The depth test is essential, since a mirrored point behind
// the camera can land inside the unit square. The near and far clip distances are not checked.
bool IsOnScreen(const glm::vec3& p) {
  return p.z > 0.0f && p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
}

Ray ScreenPointToRay(const CameraParams& camera, const Viewport& viewport, const glm::vec2& screen) {
  const glm::mat4 inverse = glm::inverse(ViewProjection(camera, viewport.Aspect()));
  // Maps pixels to clip space's -1 to 1: at width 1920, x = 0 gives -1 and x = 960 gives 0.
  const float nx = screen.x / static_cast<float>(viewport.width) * 2.0f - 1.0f;
  const float ny = screen.y / static_cast<float>(viewport.height) * 2.0f - 1.0f;
  glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
  // The inverse projection leaves w different from 1, so both points need the divide before they
  // are world positions.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Frustum::Frustum(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);  // rows of the clip matrix as columns
  // Each plane is one clip inequality: -w <= x means row 3 plus row 0 is at least 0, and x <= w
  // gives the difference. The normals are not scaled to unit length; MayShow needs only the sign
  // of a comparison whose two sides scale alike.
  planes_[0] = m[3] + m[0];
  planes_[1] = m[3] - m[0];
  planes_[2] = m[3] + m[1];
  planes_[3] = m[3] - m[1];
  planes_[4] = m[3] + m[2];
  planes_[5] = m[3] - m[2];
}

bool Frustum::MayShow(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& world) const {
  const glm::vec3 center = glm::vec3(world * glm::vec4((localMin + localMax) * 0.5f, 1.0f));
  const glm::vec3 half = (localMax - localMin) * 0.5f;
  // The columns are the box's axes in the world, scale included, so the reach follows rotation and
  // size. With a unit normal and a reach of 0.5, a centre 0.6 outside the plane is rejected and
  // one 0.4 outside passes.
  const glm::mat3 axes(world);
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 normal(plane);
    // How far the placed box reaches along the plane's normal from its centre.
    const float reach = half.x * std::abs(glm::dot(normal, axes[0])) + half.y * std::abs(glm::dot(normal, axes[1])) +
                        half.z * std::abs(glm::dot(normal, axes[2]));
    if (glm::dot(normal, center) + plane.w < -reach) return false;
  }
  return true;
}

}  // namespace Engine::Render
