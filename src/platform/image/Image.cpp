#include "platform/image/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace Engine {

std::optional<Image> DecodeImage(const std::vector<std::uint8_t>& bytes, int channels, std::string* error,
                                 ImageLimits limits) {
  auto fail = [&](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fail("no image data");
  if (channels != 3 && channels != 4) return fail("unsupported channel count");
  int w = 0, h = 0, n = 0;
  const int size = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &n)) return fail("not a PNG or JPEG image");
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    return fail("image of " + std::to_string(w) + "x" + std::to_string(h) + " is over the size limit");
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, channels);
  if (!data) return fail(std::string("cannot decode image: ") + stbi_failure_reason());
  Image image;
  image.width = w;
  image.height = h;
  image.channels = channels;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * channels);
  stbi_image_free(data);
  return image;
}

namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  if (image.Empty()) return out;
  stbi_write_png_to_func(&AppendBytes, &out, image.width, image.height, image.channels, image.pixels.data(),
                         image.width * image.channels);
  return out;
}

bool WritePng(const std::string& path, const Image& image) {
  return !image.Empty() && stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                                          image.pixels.data(), image.width * image.channels) != 0;
}

}  // namespace Engine
