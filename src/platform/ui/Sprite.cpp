/*
 * Paints the built-in pictures pixel by pixel. Disc walks a square image, asks a shading function
 * for the colour at each pixel centre and fades the alpha at the rim. Coin and Circle supply the
 * shading and keep the result in function-local statics, built on the first call.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::UI {

namespace {
// Fills an RGBA image with a disc: colour by distance from the centre in [0, 1].
template <class Shade>
std::unique_ptr<Render::Image> Disc(int size, Shade shade) {
  auto image = std::make_unique<Render::Image>(size, size, Render::PixelFormat::Rgba8);
  auto& px = image->MutablePixels();
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampling pixel centres keeps the disc symmetric: at size 64, x 0 gives -0.984 and x 63
      // gives 0.984.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      const glm::vec4 c = shade(r, dx, dy);
      const float edge = std::clamp((1.0f - r) * half, 0.0f, 1.0f);  // one-pixel antialiased rim
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      // A shade may leave [0, 1], as the coin's red does on its lit side, so channels are clamped
      // before the narrowing cast.
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
      p[3] = static_cast<std::uint8_t>(std::clamp(c.a * edge, 0.0f, 1.0f) * 255.0f);
    }
  }
  image->Touch();
  return image;
}
}  // namespace

namespace DefaultSprites {

const Sprite& Coin() {
  static const std::unique_ptr<Render::Image> image = Disc(64, [](float r, float dx, float dy) {
    const glm::vec3 gold(1.0f, 0.78f, 0.15f);
    const glm::vec3 dark(0.80f, 0.52f, 0.05f);
    const float light = 0.15f * (-dx - dy);  // lit from the top-left
    const glm::vec3 c = (r > 0.78f ? dark : gold) + glm::vec3(light);
    return glm::vec4(c, 1.0f);
  });
  // The sprite only points at the image, which therefore has to be static as well.
  static const Sprite sprite{image.get(), {0.0f, 0.0f}, {1.0f, 1.0f}};
  return sprite;
}

const Sprite& Circle() {
  static const std::unique_ptr<Render::Image> image = Disc(64, [](float, float, float) { return glm::vec4(1.0f); });
  static const Sprite sprite{image.get(), {0.0f, 0.0f}, {1.0f, 1.0f}};
  return sprite;
}

}  // namespace DefaultSprites
}  // namespace Engine::UI
