#pragma once
// Decoded pictures and their PNG/JPEG encodings. Decoding reads the header first and refuses
// dimensions over the given limit before any pixel memory is allocated.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class TextureFilter : std::uint8_t { Point, Bilinear };

struct Image {
  int width = 0;
  int height = 0;
  int channels = 3;  // 3 = RGB, 4 = RGBA
  std::vector<std::uint8_t> pixels;  // rows top to bottom
  TextureFilter filter = TextureFilter::Bilinear;

  bool Empty() const { return width == 0 || height == 0; }
};

struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
};

// Decodes PNG or JPEG bytes into `channels` channels (3 or 4). Nullopt with `error` on failure.
std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes, int channels, std::string* error = nullptr,
                                 ImageLimits limits = {});
std::vector<std::uint8_t> EncodePng(const Image& image);
bool WritePng(const std::string& path, const Image& image);

}  // namespace Engine
