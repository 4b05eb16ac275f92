#pragma once
// Small pieces the arsenal's and the progression windows' widgets are made of, on top of the menu
// look: progress bars and selection outlines.
#include <string>

#include "menus/MenuLook.h"
#include "platform/ui/Image.h"

namespace Source::Scripts::UI::Look {

// A bar: a track with a fill growing from the left; returns the fill (fillAmount 0–1).
Engine::UI::Image& AddBar(Engine::UI::Node& parent, std::string name, const Engine::UI::RectTransform& rect,
                          const glm::vec4& fill = Palette::Accent);
// An outline of `thickness` just inside `parent`'s rectangle, hidden until shown.
Engine::UI::Node& AddFrame(Engine::UI::Node& parent, std::string name, float thickness,
                           const glm::vec4& color = Palette::Text);

}  // namespace Source::Scripts::UI::Look
