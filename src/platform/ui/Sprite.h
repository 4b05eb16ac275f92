#pragma once
// A picture for UI images and inline text icons: a region of a render image.
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Image.h"

namespace Engine::UI {

struct Sprite {
  const Render::Image* image = nullptr;  // null: plain colour
  glm::vec2 uvMin{0.0f};  // top-left of the region
  glm::vec2 uvMax{1.0f};  // bottom-right
  bool Valid() const { return image != nullptr; }
};

// Built-in pictures drawn procedurally, alive for the whole process.
namespace DefaultSprites {
// The coin icon shown by "<sprite=0>" in text.
const Sprite& Coin();
// A soft-edged white disc (round buttons, markers).
const Sprite& Circle();
}  // namespace DefaultSprites

}  // namespace Engine::UI
