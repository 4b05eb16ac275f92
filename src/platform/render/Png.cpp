/*
 * Checks that the buffer covers the whole image, hands it to stb_image_write and turns either
 * failure into a log line and false.
 */
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace Engine::Render {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // A 2x2 image needs 16 bytes; a longer buffer passes and its tail is ignored.
  const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  if (width <= 0 || height <= 0 || rgba.size() < expected) {
    Log::Error("[Render::WritePng] bad image for " + path);
    return false;
  }
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    Log::Error("[Render::WritePng] cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace Engine::Render
