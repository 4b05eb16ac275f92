/*
 * Decodes picture bytes into four channels per pixel by passing the caller's limits to
 * DecodeImage, then moves the result into a Picture.
 */
#include "platform/web/Picture.h"

#include "platform/image/Image.h"

namespace Engine::Web {

std::optional<Picture> DecodePicture(std::string_view bytes, const PictureLimits& limits, std::string* why) {
  auto image = DecodeImage(bytes, 4, why, {limits.maxWidth, limits.maxHeight, limits.maxBytes});
  if (!image) return std::nullopt;
  Picture picture;
  picture.width = image->width;
  picture.height = image->height;
  picture.rgba = std::move(image->pixels);
  return picture;
}

}  // namespace Engine::Web
