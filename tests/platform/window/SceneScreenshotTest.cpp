#include <glm/gtc/matrix_transform.hpp>

#include "ScreenshotFixture.h"
#include "platform/render/Particles.h"

namespace Testing {
namespace {

using namespace Engine::Render;

const glm::vec4 kSky{0.2f, 0.3f, 0.5f, 1.0f};  // clear colour: (51, 77, 128)

Frame BaseFrame(const CameraParams& camera) {
  Frame frame;
  frame.clearColor = kSky;
  frame.camera = camera;
  frame.lighting.fog = false;
  frame.lighting.ambient = glm::vec3(0.2f);
  frame.lighting.sun.direction = {0.0f, -1.0f, 0.0f};  // straight down
  frame.lighting.sun.color = glm::vec3(1.0f);
  return frame;
}

// Looks at the origin from the front (-Z side) and above, so the top and front faces show.
CameraParams FrontAbove() {
  CameraParams c;
  c.position = {0.0f, 2.0f, -4.0f};
  c.rotation = glm::angleAxis(glm::radians(26.0f), glm::vec3(1, 0, 0));
  return c;
}

bool IsSky(const Rgba& p) { return Near(p, 51, 77, 128, 4); }

TEST_F(ScreenshotTest, LitBoxShowsABrightTopAndADarkerFront) {
  const MeshPtr box = Primitives::Box({1.5f, 1.5f, 1.5f});
  SceneList world;
  Material red;
  red.color = {0.9f, 0.1f, 0.1f, 1.0f};
  world.Add(box.get(), red, glm::mat4(1.0f));
  Frame frame = BaseFrame(FrontAbove());
  frame.world = &world;
  RenderAndRead(frame, "lit_box");
  const Viewport v = Size();
  // Project the centres of the top and front faces to find them on screen.
  const glm::vec3 top = WorldToScreenPoint(frame.camera, v, {0.0f, 0.75f, 0.0f});
  const glm::vec3 front = WorldToScreenPoint(frame.camera, v, {0.0f, 0.0f, -0.75f});
  const Rgba topPixel = At(static_cast<int>(top.x), v.height - static_cast<int>(top.y));
  const Rgba frontPixel = At(static_cast<int>(front.x), v.height - static_cast<int>(front.y));
  // The sun points straight down: the top gets ambient + full light (0.9 * 1.2, saturated), the
  // front only ambient (0.9 * 0.2).
  EXPECT_TRUE(Near(topPixel, 255, 31, 31, 8)) << topPixel.r << "," << topPixel.g << "," << topPixel.b;
  EXPECT_TRUE(Near(frontPixel, 46, 5, 5, 10)) << frontPixel.r << "," << frontPixel.g << "," << frontPixel.b;
  EXPECT_TRUE(IsSky(At(5, 5)));
  const int boxPixels = Count(0, 0, v.width, v.height, [](const Rgba& p) { return !IsSky(p); });
  EXPECT_GT(boxPixels, v.width * v.height / 20);
}

TEST_F(ScreenshotTest, CheckerAndFogChangeTheSurfaceColour) {
  const MeshPtr floor = Primitives::Box({40.0f, 0.1f, 200.0f});
  SceneList world;
  Material checker;
  checker.color = {1.0f, 1.0f, 1.0f, 1.0f};
  checker.secondColor = {0.0f, 0.0f, 0.0f, 1.0f};
  checker.texture = ProceduralTexture::Checker;
  checker.textureScale = 1.0f;
  world.Add(floor.get(), checker, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 90.0f}));  // from 10 m behind the camera
  Frame frame = BaseFrame(FrontAbove());
  frame.world = &world;
  frame.lighting.fog = true;
  frame.lighting.fogColor = {0.0f, 1.0f, 0.0f};
  frame.lighting.fogStart = 60.0f;
  frame.lighting.fogEnd = 80.0f;
  RenderAndRead(frame, "checker_fog");
  const Viewport v = Size();
  // Near the camera the checker alternates light and dark squares along a row.
  const int nearRow = v.height - 10;
  const int light = Count(0, nearRow, v.width, nearRow + 1, [](const Rgba& p) { return p.Brightness() > 500; });
  const int dark = Count(0, nearRow, v.width, nearRow + 1, [](const Rgba& p) { return p.Brightness() < 60; });
  EXPECT_GT(light, v.width / 5);
  EXPECT_GT(dark, v.width / 5);
  // Far away (beyond fogEnd) the floor is the fog's pure green.
  const glm::vec3 far = WorldToScreenPoint(frame.camera, v, {0.0f, 0.05f, 150.0f});
  EXPECT_TRUE(Near(At(static_cast<int>(far.x), v.height - static_cast<int>(far.y) + 1), 0, 255, 0, 6));
}

// Each material gets its own texture even when the list mixes them: plain, checker and noise panels
// in one frame, each once opaque and once translucent.
TEST_F(ScreenshotTest, PanelsOfMixedMaterialsEachShowTheirOwnTexture) {
  const MeshPtr panel = Primitives::Box({1.6f, 1.6f, 0.1f});
  const ProceduralTexture kinds[] = {ProceduralTexture::Noise, ProceduralTexture::None, ProceduralTexture::Checker};
  SceneList world;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 3; ++i) {
      Material m;
      m.unlit = true;
      m.color = {1.0f, 1.0f, 1.0f, row == 0 ? 1.0f : 0.999f};  // the lower row goes through blending
      m.secondColor = {0.0f, 0.0f, 0.0f, 1.0f};
      m.texture = kinds[i];
      m.textureScale = 4.0f;
      world.Add(panel.get(), m, glm::translate(glm::mat4(1.0f), {static_cast<float>(i - 1) * 2.0f, row == 0 ? 1.0f : -1.0f, 6.0f}));
    }
  }
  CameraParams camera;  // at the origin looking along +Z
  Frame frame = BaseFrame(camera);
  frame.world = &world;
  RenderAndRead(frame, "mixed_materials");
  const Viewport v = Size();
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("panel " + std::to_string(i) + " of row " + std::to_string(row));
      const glm::vec3 centre = WorldToScreenPoint(camera, v, {static_cast<float>(i - 1) * 2.0f, row == 0 ? 1.0f : -1.0f, 5.95f});
      const int x0 = static_cast<int>(centre.x) - 12, y0 = v.height - static_cast<int>(centre.y) - 12;
      auto count = [&](auto pred) { return Count(x0, y0, x0 + 24, y0 + 24, pred); };
      const int white = count([](const Rgba& p) { return p.Brightness() > 750; });
      const int black = count([](const Rgba& p) { return p.Brightness() < 15; });
      const int between = 24 * 24 - white - black;
      switch (kinds[i]) {
        case ProceduralTexture::None: EXPECT_EQ(white, 24 * 24); break;
        case ProceduralTexture::Checker:
          EXPECT_GT(white, 24 * 24 / 5);
          EXPECT_GT(black, 24 * 24 / 5);
          EXPECT_LT(between, 24 * 24 / 10);
          break;
        case ProceduralTexture::Noise: EXPECT_GT(between, 24 * 24 / 2); break;
      }
    }
  }
}

TEST_F(ScreenshotTest, WeaponCameraDrawsOverAWallInFront) {
  const MeshPtr wall = Primitives::Box({4.0f, 4.0f, 0.1f});
  const MeshPtr gun = Primitives::Box({0.1f, 0.1f, 0.4f});
  CameraParams camera;  // at the origin looking along +Z
  SceneList world, weapon;
  Material grey;
  grey.color = {0.5f, 0.5f, 0.5f, 1.0f};
  grey.unlit = true;
  world.Add(wall.get(), grey, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.3f}));
  Material blue;
  blue.color = {0.0f, 0.0f, 1.0f, 1.0f};
  blue.unlit = true;
  // The gun is further away than the wall: without its own pass it would be hidden.
  weapon.Add(gun.get(), blue, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 0.8f}));
  Frame frame = BaseFrame(camera);
  frame.world = &world;
  frame.weapon = &weapon;
  frame.weaponCamera = camera;
  frame.weaponCamera->fieldOfView = 40.0f;
  frame.weaponCamera->nearClip = 0.01f;
  RenderAndRead(frame, "weapon_camera");
  const Viewport v = Size();
  EXPECT_TRUE(Near(At(v.width / 2, v.height / 2), 0, 0, 255, 4));
  EXPECT_TRUE(Near(At(10, 10), 128, 128, 128, 4));
}

TEST_F(ScreenshotTest, ParticlesGlowWhereTheyAre) {
  ParticleSystem particles(64);
  EmitterSettings s;
  s.count = 1;
  s.speedMin = s.speedMax = 0.0f;
  s.sizeStart = s.sizeEnd = 1.0f;
  s.colorStart = s.colorEnd = {1.0f, 0.8f, 0.2f, 1.0f};
  s.lifetimeMin = s.lifetimeMax = 10.0f;
  particles.Emit(s, {0.0f, 0.0f, 5.0f}, {0, 1, 0});
  Frame frame = BaseFrame(CameraParams{});
  frame.particles = &particles;
  RenderAndRead(frame, "particles");
  const Viewport v = Size();
  const Rgba centre = At(v.width / 2, v.height / 2);
  // Additive: the sky plus the particle's colour, saturated.
  EXPECT_GT(centre.r, 240);
  EXPECT_GT(centre.g, 200);
  EXPECT_TRUE(IsSky(At(5, 5)));
  // The sprite is round and soft: its bounding square's corner shows the sky.
  const glm::vec3 corner = WorldToScreenPoint(frame.camera, v, {0.49f, 0.49f, 5.0f});
  EXPECT_TRUE(IsSky(At(static_cast<int>(corner.x), v.height - static_cast<int>(corner.y))));
}

}  // namespace
}  // namespace Testing

namespace Testing {
namespace {

// The phone build gets OpenGL ES 3: the same shaders and calls must work there.
TEST(GlesContextTest, TheSameFrameRendersOnOpenGlEs) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Engine::WindowOptions options;
  options.width = 160;
  options.height = 120;
  options.hidden = true;
  options.preferGles = true;
  std::string error;
  auto display = Engine::DesktopDisplay::Open(options, &error);
  ASSERT_NE(display, nullptr) << error;
  if (!display->Window().IsGles()) GTEST_SKIP() << "no GLES context on this driver";
  const Rgba centre = CentreOfAGreenBox(*display);
  EXPECT_TRUE(Near(centre, 0, 255, 0, 20)) << centre.r << "," << centre.g << "," << centre.b;
}

}  // namespace
}  // namespace Testing
