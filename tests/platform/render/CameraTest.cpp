/*
 * Checks the camera's projection against positions worked out by hand: +X right, +Y up, +Z ahead,
 * and screen pixels counted from the bottom-left. Points go from world to screen or viewport, and
 * pixels go back out as rays that must project onto themselves. The cameras are built by one
 * helper with a 60 degree field of view, and the screen tests share one 800x600 viewport, so the
 * expected pixels follow from simple trigonometry.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"

namespace Engine::Render {
namespace {

CameraParams LookingFrom(const glm::vec3& position, float yawDegrees, float pitchDegrees = 0.0f) {
  CameraParams c;
  c.position = position;
  // Yaw around Y then pitch around the camera's X: positive yaw turns +Z towards +X, positive
  // pitch looks down.
  c.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  c.fieldOfView = 60.0f;
  return c;
}

const Viewport kScreen{800, 600};

// The table fixes directions and depth, not exact pixels. A point 2 to the side at depth 10 lands
// about 104 pixels from the centre, far beyond the half pixel that counts as being on the centre
// line.
TEST(CameraTest, PointsProjectWithTheGameAxes) {
  struct Case {
    const char* what;
    CameraParams camera;
    glm::vec3 point;
    // Expected side of the screen centre: -1 left/below, 0 on the centre line, +1 right/above.
    int horizontal, vertical;
    float depth;
  };
  const Case cases[] = {
      {"ahead on +Z", LookingFrom({0, 0, 0}, 0), {0, 0, 10}, 0, 0, 10},
      {"+X is to the right", LookingFrom({0, 0, 0}, 0), {2, 0, 10}, 1, 0, 10},
      {"+Y is up", LookingFrom({0, 0, 0}, 0), {0, 2, 10}, 0, 1, 10},
      {"yaw 90 looks along +X", LookingFrom({0, 0, 0}, 90), {10, 0, 0}, 0, 0, 10},
      {"yaw 90: -Z is on the right", LookingFrom({0, 0, 0}, 90), {10, 0, -2}, 1, 0, 10},
      {"pitch down sees the floor ahead", LookingFrom({0, 10, 0}, 0, 90), {0, 0, 0}, 0, 0, 10},
      {"from an offset position", LookingFrom({5, 1, -3}, 0), {5, 1, 4}, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 s = WorldToScreenPoint(c.camera, kScreen, c.point);
    EXPECT_NEAR(s.z, c.depth, 1e-3f);
    const auto side = [](float value, float centre) { return std::abs(value - centre) < 0.5f ? 0 : (value > centre ? 1 : -1); };
    EXPECT_EQ(side(s.x, 400.0f), c.horizontal) << s.x;
    EXPECT_EQ(side(s.y, 300.0f), c.vertical) << s.y;
  }
}

TEST(CameraTest, VerticalFieldOfViewMapsToTheScreenEdges) {
  const CameraParams camera = LookingFrom({0, 0, 0}, 0);
  // Half of 60 degrees at depth 10 gives 10 * tan(30) = 5.77 units up to the top edge. The 4:3
  // aspect widens that to 7.70 units for the side edge, which shows that the angle is the vertical
  // one.
  const float halfHeight = std::tan(glm::radians(camera.fieldOfView * 0.5f)) * 10.0f;
  const glm::vec3 top = WorldToScreenPoint(camera, kScreen, {0, halfHeight, 10});
  EXPECT_NEAR(top.y, 600.0f, 0.5f);
  const float halfWidth = halfHeight * kScreen.Aspect();
  const glm::vec3 left = WorldToScreenPoint(camera, kScreen, {-halfWidth, 0, 10});
  EXPECT_NEAR(left.x, 0.0f, 0.5f);
}

TEST(CameraTest, PointsBehindTheCameraAreNotOnScreen) {
  const CameraParams camera = LookingFrom({0, 0, 0}, 0);
  // The point is almost on the camera's axis, so its depth has to rule it out: the same offset in
  // front is on screen. The last point fails by its offset instead, since at depth 5 the view
  // reaches only about 3.85 units sideways.
  const glm::vec3 behind = WorldToViewportPoint(camera, kScreen.Aspect(), {0.1f, 0, -5});
  EXPECT_LT(behind.z, 0.0f);
  EXPECT_FALSE(IsOnScreen(behind));
  EXPECT_TRUE(IsOnScreen(WorldToViewportPoint(camera, kScreen.Aspect(), {0.1f, 0, 5})));
  EXPECT_FALSE(IsOnScreen(WorldToViewportPoint(camera, kScreen.Aspect(), {50, 0, 5})));
}

TEST(CameraTest, ScreenRaysPassThroughTheirPixel) {
  const CameraParams camera = LookingFrom({1, 2, 3}, 30, 10);
  const Ray centre = ScreenPointToRay(camera, kScreen, {400, 300});
  EXPECT_NEAR(glm::dot(centre.direction, CameraForward(camera)), 1.0f, 1e-4f);
  for (const glm::vec2 pixel : {glm::vec2(10, 20), glm::vec2(790, 590), glm::vec2(123, 456)}) {
    const Ray ray = ScreenPointToRay(camera, kScreen, pixel);
    // Any distance along the ray must project back to the same pixel; 25 is just one in front of
    // the camera. The turned and shifted camera brings both rotation and position into the round
    // trip.
    const glm::vec3 s = WorldToScreenPoint(camera, kScreen, ray.origin + ray.direction * 25.0f);
    EXPECT_NEAR(s.x, pixel.x, 0.05f);
    EXPECT_NEAR(s.y, pixel.y, 0.05f);
    EXPECT_GT(s.z, 0.0f);
  }
}

TEST(CameraTest, ViewMatrixPutsForwardDownGlNegativeZ) {
  const CameraParams camera = LookingFrom({0, 0, 0}, 45);
  // The game looks along +Z but GL eye space looks along -Z, so a point 3 units ahead must come
  // out at z = -3.
  const glm::vec4 eye = ViewMatrix(camera) * glm::vec4(CameraForward(camera) * 3.0f, 1.0f);
  EXPECT_NEAR(eye.x, 0.0f, 1e-5f);
  EXPECT_NEAR(eye.y, 0.0f, 1e-5f);
  EXPECT_NEAR(eye.z, -3.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine::Render
