#pragma once
// Recolours a set of elements together by a state number (a tab's selected and idle looks): each
// element has one colour per state; Change(i) gives every element its colour i, except the excluded
// ones, touching only those whose colour differs.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Node.h"

namespace Source::Scripts::UI {

class ColorChanger {
 public:
  struct Element {
    Engine::UI::Node* graphic = nullptr;  // an Image (its colour) or a Label (its text colour)
    std::vector<glm::vec4> colors;        // by state number
  };

  std::vector<Element> elements;
  std::vector<const Engine::UI::Node*> excluded;

  void Add(Engine::UI::Node& graphic, std::vector<glm::vec4> colors) { elements.push_back({&graphic, std::move(colors)}); }
  // Elements without a colour for `index` are left as they are.
  void Change(std::size_t index);
};

}  // namespace Source::Scripts::UI
