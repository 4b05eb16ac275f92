/*
 * Builds small scenes of objects, cameras and mesh renderers and checks what a collector turns
 * them into for drawing: which items go to the world pass and which to the weapon pass, and what
 * is culled. The scene state is changed first, then collected into a frame, and the frame is read
 * last. The same frame is deliberately collected into more than once, so fields that no longer
 * apply have to be reset. Projection to the screen and the choice of main camera are checked on
 * the camera alone.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Components.h"

namespace Engine::Render {
namespace {

constexpr int kWeaponLayer = 8;

class ComponentsTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so cameras and objects made in one test do not
  // decide the result of the next. The test that expects no camera at all relies on this.
  World world_;
  MeshPtr box_ = Primitives::Box({1, 1, 1});
};

TEST_F(ComponentsTest, CollectorSplitsRenderersBetweenWorldAndWeaponCameras) {
  GameObject& eye = GameObject::Create("Player Camera");
  auto& main = eye.AddComponent<Camera>();
  // The two masks are complements, so a layer is seen by exactly one of the cameras: layer 8 by
  // the weapon camera, the other 31 by the main one.
  main.cullingMask = ~(1u << kWeaponLayer);
  GameObject& gunEye = GameObject::Create("Weapon Camera", &eye.transform());
  auto& weaponCamera = gunEye.AddComponent<Camera>();
  weaponCamera.depth = 1;
  weaponCamera.fieldOfView = 40;
  weaponCamera.clear = CameraClear::DepthOnly;
  weaponCamera.cullingMask = 1u << kWeaponLayer;

  GameObject& crate = GameObject::Create("Crate");
  crate.transform().SetPosition({3, 0, 10});
  crate.AddComponent<MeshRenderer>(box_, Material{});
  GameObject& gun = GameObject::Create("Gun", &gunEye.transform());
  gun.SetLayer(kWeaponLayer);
  gun.AddComponent<MeshRenderer>(box_, Material{});

  SceneCollector collector;
  Frame frame;
  ASSERT_TRUE(collector.Collect(frame));
  ASSERT_NE(frame.world, nullptr);
  ASSERT_EQ(frame.world->items.size(), 1u);
  // Column 3 of the matrix is the translation. The crate has no parent, so this must equal its own
  // position; it also proves that the one item is the crate and not the gun.
  EXPECT_EQ(glm::vec3(frame.world->items[0].world[3]), glm::vec3(3, 0, 10));
  ASSERT_TRUE(frame.weaponCamera.has_value());
  EXPECT_EQ(frame.weaponCamera->fieldOfView, 40.0f);
  ASSERT_EQ(frame.weapon->items.size(), 1u);
  EXPECT_FALSE(frame.weaponClearColor.has_value()) << "a depth-only second camera draws over the world";

  // A second camera that clears to its own colour (a stand in the menu) blanks the world first.
  weaponCamera.clear = CameraClear::Color;
  weaponCamera.backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
  collector.Collect(frame);
  ASSERT_TRUE(frame.weaponClearColor.has_value());
  EXPECT_EQ(*frame.weaponClearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  weaponCamera.clear = CameraClear::DepthOnly;

  // Disabling the renderer must leave an empty world list, not a null one, because the main camera
  // is still active. Disabling the weapon camera removes the weapon list altogether, although the
  // gun itself is still enabled.
  crate.GetComponent<MeshRenderer>()->SetEnabled(false);
  weaponCamera.SetEnabled(false);
  collector.Collect(frame);
  EXPECT_TRUE(frame.world->items.empty());
  EXPECT_FALSE(frame.weaponCamera.has_value());
  EXPECT_FALSE(frame.weaponClearColor.has_value());
  EXPECT_EQ(frame.weapon, nullptr);
}

TEST_F(ComponentsTest, CameraProjectsFromItsTransform) {
  GameObject& eye = GameObject::Create("Camera");
  eye.transform().SetPosition({0, 1, 0});
  eye.transform().SetEulerAngles({0, 90, 0});  // looking along +X
  auto& camera = eye.AddComponent<Camera>();
  Camera::SetScreenSize({800, 600});
  // The point lies 10 units straight ahead at eye height, so it lands in the middle of the 800 x
  // 600 screen, and z is the distance in world units, not a 0 to 1 depth value.
  const glm::vec3 p = camera.WorldToScreenPoint({10, 1, 0});
  EXPECT_NEAR(p.x, 400.0f, 1e-2f);
  EXPECT_NEAR(p.y, 300.0f, 1e-2f);
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);
  EXPECT_EQ(Camera::Main(), &camera);
  GameObject::Create("Other").AddComponent<Camera>().depth = -5;
  EXPECT_NE(Camera::Main(), &camera);  // lower depth wins without a tag
  // The tag outranks depth: this camera loses to the one at depth -5 until it is tagged.
  eye.SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), &camera);
}

TEST_F(ComponentsTest, NoCameraNoFrame) {
  GameObject::Create("Crate").AddComponent<MeshRenderer>(box_, Material{});
  SceneCollector collector;
  Frame frame;
  EXPECT_FALSE(collector.Collect(frame));
  EXPECT_EQ(frame.world, nullptr);
}

}  // namespace
}  // namespace Engine::Render

namespace Engine::Render {
namespace {

TEST_F(ComponentsTest, CollectorLeavesOutWhatTheCameraCannotSee) {
  // The size belongs to the class, not to one camera, so it is set here rather than left to
  // whatever value is already there.
  Camera::SetScreenSize({640, 360});
  GameObject::Create("Camera").AddComponent<Camera>();  // at the origin, looking along +Z
  struct Placed {
    const char* name;
    glm::vec3 position;
    glm::vec3 scale;
    bool seen;
  };
  const Placed placed[] = {
      {"ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"far off to the side", {40, 0, 10}, {1, 1, 1}, false},
      {"beyond the far plane", {0, 0, 600}, {1, 1, 1}, false},
      {"a wall reaching into view from the side", {30, 0, 10}, {50, 1, 1}, true},
      {"just past the edge but its corner inside", {9.6f, 0, 10}, {2, 2, 2}, true},
  };
  for (const Placed& p : placed) {
    GameObject& object = GameObject::Create(p.name);
    object.transform().SetPosition(p.position);
    object.transform().SetLocalScale(p.scale);
    object.AddComponent<MeshRenderer>(box_, Material{});
  }
  SceneCollector collector;
  Frame frame;
  ASSERT_TRUE(collector.Collect(frame));
  std::vector<glm::vec3> drawn;
  for (const auto& item : frame.world->items) drawn.emplace_back(item.world[3]);
  // Items carry no name, so a placed object is recognised by its exact position. This only works
  // while the positions in the table are all different.
  for (const Placed& p : placed) {
    const bool found = std::find(drawn.begin(), drawn.end(), p.position) != drawn.end();
    EXPECT_EQ(found, p.seen) << p.name;
  }
}

}  // namespace
}  // namespace Engine::Render
