// Where markers land on the HUD canvas: points ahead, beside, behind and straight behind the
// camera, the edge arrows of points out of view, the bearing of sounds, the dead-body marker's
// size by distance and the minimap's transform.
#include <gtest/gtest.h>

#include "battleviews/MarkerMaths.h"

namespace Source::Scripts::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;

const Vector2 kCanvas{1920.0f, 1080.0f};

Engine::Render::CameraParams CameraAtOrigin(float yawDegrees = 0.0f) {
  Engine::Render::CameraParams camera;
  camera.rotation = glm::angleAxis(glm::radians(yawDegrees), Vector3(0.0f, 1.0f, 0.0f));
  camera.fieldOfView = 60.0f;
  return camera;
}

TEST(MarkerMathsTest, PointsInFrontLandOnTheCanvasAndPointsBehindHaveNoPlace) {
  struct Case {
    const char* name;
    Vector3 world;
    bool inFront;
    bool onScreen;
    Vector2 position;  // checked only in front
  };
  const float halfHeightAt10 = 10.0f * std::tan(glm::radians(30.0f));
  for (const Case& c : {
           Case{"ahead", {0, 0, 10}, true, true, {960, 540}},
           Case{"top edge", {0, halfHeightAt10, 10}, true, true, {960, 1080}},
           Case{"above the view", {0, 2 * halfHeightAt10, 10}, true, false, {960, 1620}},
           Case{"right, off screen", {40, 0, 10}, true, false, {0, 540}},
           Case{"behind", {0, 0, -10}, false, false, {}},
           Case{"behind and aside", {3, 1, -10}, false, false, {}},
       }) {
    SCOPED_TRACE(c.name);
    const CanvasPoint point = PlaceOnCanvas(CameraAtOrigin(), kCanvas, c.world);
    EXPECT_EQ(point.inFront, c.inFront);
    EXPECT_EQ(point.onScreen, c.onScreen);
    if (c.inFront && c.position.x > 0) {
      EXPECT_NEAR(point.position.x, c.position.x, 0.5f);
      EXPECT_NEAR(point.position.y, c.position.y, 0.5f);
    }
  }
  // A camera turned right sees the point on its left.
  const CanvasPoint turned = PlaceOnCanvas(CameraAtOrigin(20.0f), kCanvas, {0, 0, 10});
  EXPECT_TRUE(turned.onScreen);
  EXPECT_LT(turned.position.x, 960.0f);
}

TEST(MarkerMathsTest, EdgeArrowsSitOnTheInsetFrameAndPointTheWayToTurn) {
  constexpr float kMargin = 70.0f;
  struct Case {
    const char* name;
    Vector3 world;
    float angle;       // degrees clockwise from up
    Vector2 position;  // on the inset frame
  };
  for (const Case& c : {
           Case{"far right", {100, 0, 1}, 90.0f, {1920 - kMargin, 540}},
           Case{"far left", {-100, 0, 1}, -90.0f, {kMargin, 540}},
           Case{"behind on the right: still right", {10, 0, -10}, 90.0f, {1920 - kMargin, 540}},
           Case{"straight behind: down", {0, 0, -10}, 180.0f, {960, kMargin}},
           Case{"high above", {0, 100, 1}, 0.0f, {960, 1080 - kMargin}},
       }) {
    SCOPED_TRACE(c.name);
    const EdgeArrow arrow = PlaceOnEdge(CameraAtOrigin(), kCanvas, kMargin, c.world);
    EXPECT_NEAR(std::remainder(arrow.angle - c.angle, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(arrow.position.x, c.position.x, 1.0f);
    EXPECT_NEAR(arrow.position.y, c.position.y, 1.0f);
  }
  // A point up and to the right ends on a corner's side of the frame, inside it.
  const EdgeArrow corner = PlaceOnEdge(CameraAtOrigin(), kCanvas, kMargin, {50, 50, 1});
  EXPECT_GT(corner.angle, 0.0f);
  EXPECT_LT(corner.angle, 90.0f);
  EXPECT_TRUE(std::abs(corner.position.x - (1920 - kMargin)) < 1.0f || std::abs(corner.position.y - (1080 - kMargin)) < 1.0f);
}

TEST(MarkerMathsTest, BearingsOfSoundsFollowTheCamerasYaw) {
  struct Case {
    float yaw;
    Vector3 world;
    float bearing;
  };
  for (const Case& c : {Case{0, {0, 0, 5}, 0}, Case{0, {5, 0, 0}, 90}, Case{0, {-5, 3, 0}, -90},
                        Case{0, {0, 0, -5}, 180}, Case{90, {5, 0, 0}, 0}, Case{90, {0, 0, 5}, -90}}) {
    SCOPED_TRACE(c.yaw);
    EXPECT_NEAR(std::remainder(BearingFromCamera(CameraAtOrigin(c.yaw), c.world) - c.bearing, 360.0f), 0.0f, 0.01f);
  }
}

TEST(MarkerMathsTest, DeadBodyMarkersShrinkWithDistance) {
  struct Case {
    float distance;
    float scale;
  };
  for (const Case& c : {Case{0.0f, 1.0f}, Case{1.99f, 1.0f}, Case{2.0f, 1.0f}, Case{21.0f, 0.625f},
                        Case{40.0f, 0.25f}, Case{40.01f, 0.25f}, Case{300.0f, 0.25f}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(DeadBodyScale(c.distance * c.distance), c.scale, 1e-4f);
  }
}

TEST(MarkerMathsTest, TheMiniMapScalesTheWorldRectangleOntoItsContent) {
  const MiniMapTransform t = MiniMapTransform::For({300, 300}, {60, 30}, {10, 0, -5});
  EXPECT_EQ(t.WorldToMap({10, 7, -5}), Vector2(0, 0));      // height does not matter
  EXPECT_EQ(t.WorldToMap({40, 0, -5}), Vector2(150, 0));    // half the world width: half the content
  EXPECT_EQ(t.WorldToMap({10, 0, -20}), Vector2(0, -150));  // Z becomes the map's y
}

}  // namespace
}  // namespace Source::Scripts::UI
