#pragma once
// Pictures from the network: PNG or JPEG only, size-checked from the header before any pixel is
// decoded, so a small file that claims a huge image cannot make the game allocate gigabytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Web {

struct PictureLimits {
  int maxWidth = 4096;                       // pixels [Limit: >= 1]
  int maxHeight = 4096;                      // pixels [Limit: >= 1]
  std::size_t maxBytes = 8u * 1024u * 1024u;  // size of the encoded file
};

// Decoded pixels, 8-bit RGBA, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Checks the encoded bytes (format, file size, dimensions in the header) and decodes them.
// Returns nothing, with the reason in `why`, when the picture is refused or does not decode.
std::optional<Picture> DecodePicture(std::string_view bytes, const PictureLimits& limits,
                                     std::string* why = nullptr);

}  // namespace Engine::Web
