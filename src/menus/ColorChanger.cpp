/*
 * Applies one state's colours to a list of image and label nodes.
 */
#include "menus/ColorChanger.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

namespace {
// Null for a node that is neither an Image nor a Label; Change then passes over it.
glm::vec4* ColorOf(Engine::UI::Node& graphic) {
  if (auto* image = dynamic_cast<Engine::UI::Image*>(&graphic)) return &image->color;
  if (auto* label = dynamic_cast<Engine::UI::Label*>(&graphic)) return &label->style.color;
  return nullptr;
}
}  // namespace

void ColorChanger::Change(std::size_t index) {
  for (const Element& element : elements) {
    // An element with two colours takes part for index 0 and 1 and is skipped from 2 up.
    if (!element.graphic || index >= element.colors.size()) continue;
    if (std::find(excluded.begin(), excluded.end(), element.graphic) != excluded.end()) continue;
    glm::vec4* color = ColorOf(*element.graphic);
    if (color && *color != element.colors[index]) *color = element.colors[index];
  }
}

}  // namespace Source::Scripts::UI
