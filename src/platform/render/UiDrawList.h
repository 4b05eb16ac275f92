#pragma once
// The UI pass input: textured, coloured triangles in window pixels (origin top-left, y down),
// grouped into commands by texture and clip rectangle. Builders reuse the vectors frame after
// frame, so a steady UI allocates nothing once warmed up.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace Engine::Render {

struct UiVertex {
  glm::vec2 position{0.0f};  // window pixels
  glm::vec2 uv{0.0f};
  std::uint32_t color = 0xFFFFFFFFu;  // 0xAABBGGRR in memory order R, G, B, A
};

// Pixel rectangle, origin top-left. A zero-sized rectangle with `enabled` false means no clip.
struct ClipRect {
  bool enabled = false;
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ClipRect&) const = default;
};

struct UiCommand {
  const Image* texture = nullptr;  // null: plain colour
  ClipRect clip;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Packs a colour given as floats in [0, 1] into a UiVertex colour.
std::uint32_t PackColor(const glm::vec4& color);
glm::vec4 UnpackColor(std::uint32_t packed);

class UiDrawList {
 public:
  void Clear();
  // Appends an axis-aligned quad. `min`/`max` are pixel corners (top-left, bottom-right);
  // uvMin maps to the top-left corner.
  void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
               std::uint32_t color, const Image* texture);
  // Appends one triangle (radial fills, rounded shapes).
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Image* texture);
  void SetClip(const ClipRect& clip) { clip_ = clip; }
  const ClipRect& Clip() const { return clip_; }

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<UiCommand>& Commands() const { return commands_; }
  bool Empty() const { return commands_.empty(); }

 private:
  UiCommand& CommandFor(const Image* texture);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiCommand> commands_;
  ClipRect clip_;
};

}  // namespace Engine::Render
