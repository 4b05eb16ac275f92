/*
 * Gathers UI geometry into one vertex array, one index array and a list of commands that each
 * cover a run of indices. An append first gets the command for its texture and the current clip,
 * then pushes its vertices and indices and grows that command's count. Only neighbouring appends
 * share a command, so the order of drawing is kept.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

std::uint32_t PackColor(const glm::vec4& c) {
  // Clamping first keeps a value such as 1.2 from spilling into the next channel; 0.5 becomes
  // 127.5 and rounds to 128.
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

glm::vec4 UnpackColor(std::uint32_t p) {
  return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
          static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>((p >> 24) & 0xFF) / 255.0f};
}

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clip_ = {};
}

UiCommand& UiDrawList::CommandFor(const Image* texture) {
  if (commands_.empty() || commands_.back().texture != texture || !(commands_.back().clip == clip_)) {
    // The new command starts at the current end of indices_, so the caller must push its indices
    // right after this call and add them to indexCount.
    commands_.push_back({texture, clip_, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  return commands_.back();
}

void UiDrawList::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
                         std::uint32_t color, const Image* texture) {
  UiCommand& command = CommandFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
  vertices_.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
  vertices_.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
  vertices_.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  // Two triangles share the 0-2 diagonal: with base 4 the indices are 4, 5, 6 and 4, 6, 7.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  command.indexCount += 6;
}

void UiDrawList::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Image* texture) {
  UiCommand& command = CommandFor(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  for (std::uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
  command.indexCount += 3;
}

}  // namespace Engine::Render
