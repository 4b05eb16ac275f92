#pragma once
// A CPU-side picture used as a texture (glyph atlases, sprites, procedural icons). A backend
// uploads it on first use and again whenever its revision changes.
#include <cstdint>
#include <vector>

namespace Engine::Render {

enum class PixelFormat { Rgba8, Alpha8 };

class Image {
 public:
  Image(int width, int height, PixelFormat format);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  std::uint64_t Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == PixelFormat::Rgba8 ? 4 : 1; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Writable pixels; call Touch() after changing them so backends re-upload.
  std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
  void Touch() { ++revision_; }
  std::uint32_t Revision() const { return revision_; }

  // Fills an RGBA image with one colour (0xRRGGBBAA).
  void Fill(std::uint32_t rgba);

 private:
  std::uint64_t id_;
  int width_;
  int height_;
  PixelFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::uint32_t revision_ = 1;
};

}  // namespace Engine::Render
