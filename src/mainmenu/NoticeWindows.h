#pragma once
// Two plain pop-ups of the menu: the offers window (no offers of its own yet: it says so) and the
// update notice the server can raise over the menu when this version is blocked. The update notice
// cannot be closed: its button opens the store page.
#include "menus/BaseWindow.h"
#include "platform/ui/Controls.h"

namespace Source::Scripts::UI {

class OffersWindow final : public BaseWindow {
 public:
  static constexpr std::string_view WindowName = "OffersWindow";
  std::string_view Name() const override { return WindowName; }

 protected:
  void Build(Engine::UI::Node& content) override;
};

class UpdatePopupWindow final : public BaseWindow {
 public:
  UpdatePopupWindow() { IsCanHideWindow = false; }
  std::string_view Name() const override { return "UpdatePopupWindow"; }
  Engine::UI::Button& UpdateButton() const { return *update_; }

 protected:
  void Build(Engine::UI::Node& content) override;

 private:
  Engine::UI::Button* update_ = nullptr;
};

}  // namespace Source::Scripts::UI
