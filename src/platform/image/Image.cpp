/*
 * Turns PNG or JPEG bytes into an Image through stb_image, and writes an Image out as PNG to
 * memory or to a file. DecodeImage checks the channel count, file size, signature and header
 * dimensions before the full decode, so the costly step runs only on input that passed the others.
 * Its refusals all go through one lambda that fills the optional error text. The pixels are copied
 * into the Image's own vector, and stb's buffer is freed on return.
 */
#include "platform/image/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <memory>

namespace Engine {

namespace {

bool IsPng(std::string_view bytes) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool IsJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
         static_cast<unsigned char>(bytes[1]) == 0xd8 && static_cast<unsigned char>(bytes[2]) == 0xff;
}

// Lets unique_ptr release stb's buffer with the matching free function on every return path after
// decoding.
struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::optional<Image> DecodeImage(std::string_view bytes, int channels, std::string* error, ImageLimits limits) {
  auto refuse = [error](std::string why) -> std::optional<Image> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (channels != 3 && channels != 4) return refuse("unsupported channel count");
  // The INT_MAX test still matters when a caller raises maxBytes: stb takes the length as an int,
  // and the cast below must not overflow.
  if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return refuse("picture file of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
                  std::to_string(limits.maxBytes));
  }
  // stb_image reads many formats; only the two the game uses are let through to it.
  if (!IsPng(bytes) && !IsJpeg(bytes)) return refuse("picture is neither PNG nor JPEG");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, stored = 0;
  if (!stbi_info_from_memory(data, size, &width, &height, &stored)) {
    return refuse(std::string("picture header does not read: ") + stbi_failure_reason());
  }
  // The header is checked before any pixel memory exists: a small file cannot claim a huge picture.
  if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
    return refuse("picture dimensions " + std::to_string(width) + "x" + std::to_string(height) +
                  " are over the limit of " + std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight));
  }
  int decodedWidth = 0, decodedHeight = 0;
  // stored receives the file's own channel count, while the pixels come back with the requested
  // number of channels.
  std::unique_ptr<unsigned char, StbFree> pixels(
      stbi_load_from_memory(data, size, &decodedWidth, &decodedHeight, &stored, channels));
  if (!pixels) return refuse(std::string("picture does not decode: ") + stbi_failure_reason());
  if (decodedWidth != width || decodedHeight != height) return refuse("picture size differs from its header");
  Image image;
  image.width = width;
  image.height = height;
  image.channels = channels;
  // Widening width first keeps the whole product out of int arithmetic. A 2x2 RGB picture copies 2
  // * 2 * 3 = 12 bytes.
  image.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * channels);
  return image;
}

namespace {

// context is the vector EncodePng passes in; appending keeps the bytes in order however many calls
// stb makes.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  if (image.Empty()) return out;
  // The last argument is the row stride in bytes, without padding: an RGBA picture 100 pixels wide
  // has rows of 400 bytes.
  stbi_write_png_to_func(&AppendBytes, &out, image.width, image.height, image.channels, image.pixels.data(),
                         image.width * image.channels);
  return out;
}

bool WritePng(const std::string& path, const Image& image) {
  return !image.Empty() && stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                                          image.pixels.data(), image.width * image.channels) != 0;
}

}  // namespace Engine
