#pragma once
// The check that no text is cut off: every label in view under a node, laid out with the glyphs and
// the scale it is drawn with, must fit its box (a fitted label after shrinking as far as it may).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Node.h"

namespace Engine::UI {
class FontLibrary;
}

namespace Source::Scripts::UI {

struct TextOverflow {
  std::string path;      // the label's node names from the checked node down, joined by '/'
  std::string text;
  glm::vec2 needed{0.0f};  // the laid-out text, canvas units
  glm::vec2 box{0.0f};     // the label's rectangle
};

// Labels in view under `root` (laid out this frame) whose text does not fit.
std::vector<TextOverflow> FindTextOverflows(Engine::UI::Node& root, Engine::UI::FontLibrary& fonts, float pixelScale);

}  // namespace Source::Scripts::UI
