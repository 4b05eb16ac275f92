#pragma once
// The check that a window reads whole: every text in view, laid out with the glyphs and the scale it
// is drawn with, must fit its box (a fitted label after shrinking as far as it may), must not be
// covered by or run into a neighbouring text or control, and must stay inside the panels and buttons
// it sits on; no button may lie under another control; nothing drawn may leave the window or the
// screen. What a scroll view clips away is out of view and not checked.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Node.h"

namespace Engine::UI {
class FontLibrary;
}

namespace Source::Scripts::UI {

enum class LayoutFaultKind {
  Overflow,   // the text does not fit its own box
  Covered,    // a text or control drawn later lies over part of the text or button
  RunsInto,   // the text reaches over a control drawn before it without lying wholly on it
  LeavesBox,  // the text reaches out of a panel or button it is drawn on
  OffScreen,  // a text or control reaches out of the window or the screen
};

struct LayoutFault {
  LayoutFaultKind kind = LayoutFaultKind::Overflow;
  std::string path;   // the faulty node's names from the checked node down, joined by '/'
  std::string text;   // its text; empty for a control
  std::string other;  // the path of the neighbour, panel or button involved; empty for the rest
  glm::vec2 needed{0.0f};  // Overflow: the laid-out text, canvas units
  glm::vec2 box{0.0f};     // Overflow: the label's rectangle
};

// Faults of what is in view under `window` (laid out this frame) on a screen of `screen` canvas
// units. Each text is reported once per kind, with the first neighbour or box involved.
std::vector<LayoutFault> FindLayoutFaults(Engine::UI::Node& window, const Engine::UI::Rect& screen,
                                          Engine::UI::FontLibrary& fonts, float pixelScale);

// One line naming the fault, its text and its neighbour, for a report.
std::string Describe(const LayoutFault& fault);

}  // namespace Source::Scripts::UI
