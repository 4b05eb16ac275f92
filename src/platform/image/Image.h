#pragma once
// Decoded pictures and their PNG/JPEG encodings. Decoding reads the header first and refuses
// dimensions over the given limit before any pixel memory is allocated.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
  int maxWidth = 4096;                        // pixels [Limit: >= 1]
  int maxHeight = 4096;                       // pixels [Limit: >= 1]
  std::size_t maxBytes = 8u * 1024u * 1024u;  // size of the encoded file
};

// Decodes PNG or JPEG bytes (recognised by their signature; other formats are refused) into
// `channels` channels (3 or 4). Nullopt with `error` on failure.
std::optional<Image> DecodeImage(std::string_view bytes, int channels, std::string* error = nullptr,
                                 ImageLimits limits = {});
inline std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes, int channels,
                                        std::string* error = nullptr, ImageLimits limits = {}) {
  return DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), channels, error,
                     limits);
}
std::vector<std::uint8_t> EncodePng(const Image& image);
bool WritePng(const std::string& path, const Image& image);

}  // namespace Engine
