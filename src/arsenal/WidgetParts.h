#pragma once
// Small pieces the arsenal's and the progression windows' widgets are made of, on top of the menu
// look: progress bars, selection outlines, and the mirroring of a window for right-to-left reading.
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

// Whether the current language reads right to left (Arabic).
bool IsRightToLeft();

// A window's layout in the reading direction of the current language. Windows are authored left to
// right; for a right-to-left language every rectangle below the root is mirrored across the
// vertical axis, left and right text alignment swap, bars fill from the right and rows of a
// horizontal layout run the other way. Scrolled lists, grids and the inside of sliders keep their
// own order. Follow() mirrors or unmirrors only when the language's direction changed since the
// last call, so windows call it each time they are shown.
class ReadingDirection {
 public:
  void Follow(Engine::UI::Node& root);
  bool Mirrored() const { return mirrored_; }

 private:
  bool mirrored_ = false;
};

}  // namespace Source::Scripts::UI::Look
