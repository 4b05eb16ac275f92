/*
 * Checks the data side of drawing without a GPU: how quads are batched into commands, how colours
 * are packed, what a frame is counted as, and how pixels are written to a PNG. Quads go into
 * shared vertex and index arrays, and commands refer to ranges of the indices. The frame test
 * submits scene lists and particles to a renderer that only keeps statistics. The PNG test writes
 * a file and reads it back with stb_image.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <stb_image.h>

#include "platform/render/Renderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Particles.h"

namespace Engine::Render {
namespace {

TEST(UiDrawListTest, QuadsShareACommandUntilTextureOrClipChanges) {
  Image atlas(4, 4, PixelFormat::Alpha8);
  UiDrawList list;
  list.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, 0xFFFFFFFF, nullptr);
  list.AddQuad({10, 0}, {20, 10}, {0, 0}, {1, 1}, 0xFFFFFFFF, nullptr);
  list.AddQuad({0, 0}, {5, 5}, {0, 0}, {1, 1}, 0xFFFFFFFF, &atlas);
  ClipRect clip{true, 1, 2, 3, 4};
  list.SetClip(clip);
  list.AddQuad({0, 0}, {5, 5}, {0, 0}, {1, 1}, 0xFFFFFFFF, &atlas);
  // Four quads give three commands: the first two share one, the change to the atlas starts the
  // second and the new clip starts the third. A quad is 4 vertices and 6 indices, hence 12 indices
  // in the first command and 16 vertices in all.
  ASSERT_EQ(list.Commands().size(), 3u);
  EXPECT_EQ(list.Commands()[0].indexCount, 12u);
  EXPECT_EQ(list.Commands()[1].texture, &atlas);
  EXPECT_EQ(list.Commands()[1].firstIndex, 12u);
  EXPECT_TRUE(list.Commands()[2].clip == clip);
  EXPECT_EQ(list.Vertices().size(), 16u);
  // Indices of a later quad point at its own vertices.
  EXPECT_EQ(list.Indices()[12], 8u);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(list.Clip().enabled);
}

TEST(UiDrawListTest, ColoursPackAsRgbaBytes) {
  // Channels round to the nearest byte: 0.5 * 255 = 127.5 becomes 128 and 0.25 * 255 = 63.75
  // becomes 64, where truncation would give 127 and 63.
  const std::uint32_t packed = PackColor({1.0f, 0.5f, 0.0f, 0.25f});
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&packed);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], 128);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 64);
  EXPECT_NEAR(UnpackColor(packed).g, 0.5f, 0.01f);
  EXPECT_EQ(PackColor({2.0f, -1.0f, 0.0f, 1.0f}) & 0xFFFFu, 0x00FFu);  // out of range clamps
}

TEST(NullRendererTest, CountsWhatAFrameWouldDraw) {
  const MeshPtr box = Primitives::Box({1, 1, 1});
  SceneList world, weapon;
  world.Add(box.get(), {}, glm::mat4(1.0f));
  world.Add(box.get(), {}, glm::mat4(1.0f));
  world.Add(nullptr, {}, glm::mat4(1.0f));  // ignored
  weapon.Add(box.get(), {}, glm::mat4(1.0f));
  ParticleSystem particles(16);
  particles.Emit(ParticleEffect::Sparks, {}, {0, 1, 0});
  Frame frame;
  frame.world = &world;
  frame.weapon = &weapon;  // no weapon camera: not drawn
  frame.particles = &particles;
  NullRenderer renderer;
  renderer.Render(frame, {640, 480});
  // Two boxes of 12 triangles give 24. The particles have their own counter and add nothing to the
  // draw calls.
  EXPECT_EQ(renderer.LastStats().drawCalls, 2);
  EXPECT_EQ(renderer.LastStats().triangles, 24);
  EXPECT_EQ(renderer.LastStats().particles, 10);
  frame.weaponCamera = CameraParams{};
  // The counts are those of the latest frame, not a running total: 3 here, not 2 + 3.
  renderer.Render(frame, {640, 480});
  EXPECT_EQ(renderer.LastStats().drawCalls, 3);
  std::vector<std::uint8_t> pixels;
  EXPECT_FALSE(renderer.ReadPixels({640, 480}, pixels));
}

TEST(PngTest, WritesRowsTopFirstAndRefusesBadInput) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "korvex_png_test.png";
  // 2x2: top row red, green; bottom row blue, white.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(WritePng(path.string(), 2, 2, rgba));
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes the result 2 * 2 * 4 = 16 bytes whatever the file stores, which is
  // the length compared below. The buffer belongs to stb_image and must go back through its own
  // free function.
  unsigned char* loaded = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(loaded, loaded + 16), rgba);
  stbi_image_free(loaded);
  std::filesystem::remove(path);
  EXPECT_FALSE(WritePng(path.string(), 3, 3, rgba));  // too few pixels
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 2, rgba));
}

}  // namespace
}  // namespace Engine::Render
