#pragma once
// Camera maths in game coordinates: Y up, +Z forward, +X right (left-handed), metres. Nothing here
// touches GL, so headless code (auto-aim, HUD markers) projects points exactly as the screen does.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Render {

struct CameraParams {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees, (0, 180)
  float nearClip = 0.1f;      // metres, > 0
  float farClip = 500.0f;     // metres, > nearClip
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// Pixel size of the surface the camera draws into. Both must be >= 1.
struct Viewport {
  int width = 1;
  int height = 1;
  float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

glm::vec3 CameraForward(const CameraParams& camera);
glm::vec3 CameraRight(const CameraParams& camera);
glm::vec3 CameraUp(const CameraParams& camera);

// World to GL eye space: the game's left-handed axes become GL's right-handed ones by negating Z,
// so the camera looks down -Z as GL expects.
glm::mat4 ViewMatrix(const CameraParams& camera);
// GL clip space, depth range [-1, 1] (valid for desktop GL and GLES).
glm::mat4 ProjectionMatrix(const CameraParams& camera, float aspect);
glm::mat4 ViewProjection(const CameraParams& camera, float aspect);

// The six planes of what a camera sees (clip space's −w ≤ x, y, z ≤ w taken back to the world):
// a draw whose bounds lie wholly outside one of them cannot reach the screen.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // Whether the box `localMin`–`localMax`, placed by `world`, may show. Conservative: a box near a
  // corner of the frustum can pass without showing; one that shows always passes.
  bool MayShow(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& world) const;

 private:
  glm::vec4 planes_[6];  // (normal, distance), inside where dot(normal, p) + distance >= 0
};

// Pixel position of a world point: x from the left edge, y from the bottom edge, z the distance in
// front of the camera along its forward axis (negative when the point is behind it; x and y are
// then mirrored and must not be used as an on-screen position).
glm::vec3 WorldToScreenPoint(const CameraParams& camera, const Viewport& viewport, const glm::vec3& world);
// As above in the unit square: (0,0) bottom-left, (1,1) top-right.
glm::vec3 WorldToViewportPoint(const CameraParams& camera, float aspect, const glm::vec3& world);
// The same with the camera's ViewProjection worked out once, for many points seen by one camera.
glm::vec3 WorldToViewportPoint(const glm::mat4& viewProjection, const glm::vec3& world);
// True when the point is in front of the camera and inside the viewport rectangle.
bool IsOnScreen(const glm::vec3& viewportPoint);
// The ray from the camera's near plane through a pixel (x from left, y from bottom).
Ray ScreenPointToRay(const CameraParams& camera, const Viewport& viewport, const glm::vec2& screen);

}  // namespace Engine::Render
