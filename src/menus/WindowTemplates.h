#pragma once
// The windows the menu scene builds, in order. Registration is open: the game registers every
// window it has (the menus' own and those of other folders) before the menu scene loads, and the
// window manager creates one of each when the scene starts.
//
//   WindowTemplates::Add<ArsenalWindow>();
//   WindowTemplates::SetBottomWindow("MainMenu", [] { RateUsData::TryShowWindow(); });
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Source::Scripts::UI {

class BaseWindow;

struct WindowTemplate {
  std::type_index type;
  std::function<std::unique_ptr<BaseWindow>()> create;
};

class WindowTemplates {
 public:
  template <class T>
  static void Add() {
    Add(WindowTemplate{std::type_index(typeid(T)), [] { return std::unique_ptr<BaseWindow>(std::make_unique<T>()); }});
  }
  static void Add(WindowTemplate window);
  static const std::vector<WindowTemplate>& All();
  static void Clear();

  // The window shown at the bottom of the stack when the menu scene starts, and what runs right
  // after it was shown (the rating prompt).
  static void SetBottomWindow(std::string name, std::function<void()> afterShown = {});
  static const std::string& BottomWindow();
  static const std::function<void()>& AfterBottomWindowShown();
};

}  // namespace Source::Scripts::UI
