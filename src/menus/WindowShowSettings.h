#pragma once
// What a window is shown with: any object its OnShow reads (a window's own settings struct).
#include <any>

namespace Source::Scripts::UI {

struct WindowShowSettings {
  std::any windowData;

  // The shared settings that carry no data.
  static const WindowShowSettings& Default() {
    static const WindowShowSettings empty;
    return empty;
  }
};

// The window's data when it is a T, else null.
template <class T>
const T* WindowDataAs(const std::any& windowData) {
  return std::any_cast<T>(&windowData);
}

}  // namespace Source::Scripts::UI
