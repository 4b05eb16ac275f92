#pragma once
// The base of every menu window. A window is built once when the menu scene starts and then lives
// in one of three states: hidden (not on the window stack, its root inactive), shown and visible
// (on top), or shown but covered (on the stack, its content hidden). The WindowManager moves it
// between them; a window asks to leave through Hide().
//
// A derived window builds its nodes in Build(content) and reacts in OnShow/OnHide:
//
//   class OptionsWindow final : public BaseWindow {
//    public:
//     std::string_view Name() const override { return "OptionsWindow"; }
//    protected:
//     void Build(Engine::UI::Node& content) override { ... }
//     void OnShow(const std::any& windowData) override { ... }
//   };
#include <any>
#include <string_view>

#include "platform/ui/Node.h"

namespace Source::Scripts::UI {

class WindowManager;

class BaseWindow {
 public:
  BaseWindow() = default;
  virtual ~BaseWindow();
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;

  // The window's name: its root node's name, the name it is opened by and its gallery file.
  virtual std::string_view Name() const = 0;
  // False for dialogs that open over the top window without covering it (confirmation, rating).
  virtual bool CoversWindowBelow() const { return true; }

  // The back key may close this window.
  bool IsCanHideWindow = true;
  // The window's own back or close button may be used (a window may turn it off while busy).
  bool IsBackButtonEnabled = true;

  bool IsShown() const { return isShown_; }
  bool IsVisible() const { return isVisible_; }
  // Shows or hides the content (the root stays as it is) and calls OnVisible.
  void SetVisible(bool visible);

  // Asks the window manager to hide this window. The main menu asks before quitting instead.
  virtual void Hide();

  Engine::UI::Node& Root() const { return *root_; }
  Engine::UI::Node& Content() const { return *content_; }
  // The manager that built the window; null before it was created.
  WindowManager* Manager() const { return manager_; }

 protected:
  // Runs whenever the content is shown or hidden.
  virtual void OnVisible() {}
  // The one-time set-up: builds the window's nodes under its content.
  virtual void Build(Engine::UI::Node& content) = 0;
  virtual void OnShow(const std::any& windowData) { (void)windowData; }
  virtual void OnHide() {}

 private:
  friend class WindowManager;
  // Builds the root and content under `container` (stretched over it) and runs Build; inactive after.
  void Create(WindowManager& manager, Engine::UI::Node& container);

  WindowManager* manager_ = nullptr;
  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Node* content_ = nullptr;
  bool isShown_ = false;
  bool isVisible_ = false;
};

}  // namespace Source::Scripts::UI
