/*
 * Gives each image its own id and zeroed pixels, and repaints it in one colour while raising its
 * revision.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <atomic>

namespace Engine::Render {

namespace {
std::atomic<std::uint64_t> nextImageId{1};
}

// Sizes below 1 become 1, so at least one pixel exists: 0x5 gives 1x5.
Image::Image(int width, int height, PixelFormat format)
    : id_(nextImageId.fetch_add(1)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * (format == PixelFormat::Rgba8 ? 4u : 1u), 0) {}

void Image::Fill(std::uint32_t rgba) {
  // Alpha8 keeps only the colour's alpha, the low byte: 0xFF000080 fills with 0x80.
  if (format_ == PixelFormat::Alpha8) {
    std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(rgba & 0xFF));
  } else {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      pixels_[i] = static_cast<std::uint8_t>(rgba >> 24);
      pixels_[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
      pixels_[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
      pixels_[i + 3] = static_cast<std::uint8_t>(rgba);
    }
  }
  Touch();
}

}  // namespace Engine::Render
