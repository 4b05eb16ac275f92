#include "platform/web/Picture.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace Engine::Web {
namespace {

bool IsPng(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool IsJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
         static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::optional<Picture> DecodePicture(std::string_view bytes, const PictureLimits& limits, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<Picture> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
    return refuse("picture file of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                  std::to_string(limits.maxBytes));
  // stb_image reads many formats; only the two the game uses are let through to it.
  if (!IsPng(bytes) && !IsJpeg(bytes)) return refuse("picture is neither PNG nor JPEG");

  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, size, &width, &height, &channels))
    return refuse(std::string("picture header does not read: ") + stbi_failure_reason());
  if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight)
    return refuse("picture dimensions " + std::to_string(width) + "x" + std::to_string(height) +
                  " are over the limit of " + std::to_string(limits.maxWidth) + "x" +
                  std::to_string(limits.maxHeight));

  int decodedWidth = 0, decodedHeight = 0;
  std::unique_ptr<unsigned char, StbFree> pixels(
      stbi_load_from_memory(data, size, &decodedWidth, &decodedHeight, &channels, 4));
  if (!pixels) return refuse(std::string("picture does not decode: ") + stbi_failure_reason());
  if (decodedWidth != width || decodedHeight != height) return refuse("picture size differs from its header");

  Picture picture;
  picture.width = width;
  picture.height = height;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  picture.rgba.assign(pixels.get(), pixels.get() + count);
  return picture;
}

}  // namespace Engine::Web
