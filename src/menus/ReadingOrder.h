#pragma once
// The menus read in the direction of the current language. The window stack's container follows
// it, so in a language read right to left every window, and every row, grid and scrolled list in
// it, is laid out from the right (Engine::UI::ReadingOrder) without the window doing anything.
#include "platform/ui/Node.h"

namespace Source::Scripts::UI::Look {

// Whether the current language reads right to left (Arabic).
bool IsRightToLeft();

// Lays `node`'s inside out in the reading direction of the current language, now and after every
// change of language.
void FollowLanguageDirection(Engine::UI::Node& node);

}  // namespace Source::Scripts::UI::Look
