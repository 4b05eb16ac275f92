#pragma once
// The gallery of the menu's windows, for review and for the check that no text is cut off: a
// sample player, and each registered window shown in turn over the main menu with sample data.
// Windows that need data to show something register a sample (the reward pop-up shows a reward,
// the confirmation a question); the others are shown with none.
#include <functional>
#include <string>
#include <string_view>

#include "menus/WindowManager.h"

namespace Source::Scripts::UI {

class WindowGallery {
 public:
  static void SetSample(std::string windowName, std::function<WindowShowSettings()> sample);
  static WindowShowSettings SampleFor(std::string_view windowName);

  // A player with coins, experience, weapons and parts, the same on every run.
  static void PrepareSamplePlayer();
  // Leaves only the bottom window on the stack, then shows `window` (unless it is the bottom one)
  // with its sample. False when the window could not be shown.
  static bool Present(WindowManager& manager, BaseWindow& window);
};

}  // namespace Source::Scripts::UI
