#pragma once
// The yes/no dialog. It opens over the top window without covering it; yes runs its action and
// closes, no runs its action and closes.
//
//   ConfirmWindow::ShowWindow(Localize(ConfirmWindow::CLOSE_GAME_HEADER_KEY), [] { Quit(); }, {});
#include <functional>
#include <string>
#include <string_view>

#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"

namespace Source::Scripts::UI {

struct ConfirmWindowSettings {
  std::string headerText;
  std::function<void()> onYesCallback;
  std::function<void()> onNoCallback;
  std::string yesButtonText;  // empty: the localised "yes"
};

class ConfirmWindow final : public BaseWindow {
 public:
  static constexpr std::string_view CLOSE_GAME_HEADER_KEY = "ui.questionwindow.areyousure";

  std::string_view Name() const override { return "ConfirmWindow"; }
  bool CoversWindowBelow() const override { return false; }

  // Shows the dialog through the live window manager (nothing outside the menu scene).
  static void ShowWindow(std::string headerText, std::function<void()> onYes, std::function<void()> onNo,
                         std::string yesButtonText = {});
  // The same with the localised "are you sure?" header.
  static void ShowWindow(std::function<void()> onYes, std::function<void()> onNo);
  static void HideWindow();

  Engine::UI::Button& YesButton() const { return *yes_; }
  Engine::UI::Button& NoButton() const { return *no_; }
  const std::string& HeaderText() const { return _header->Text(); }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;

 private:
  void Answer(bool yes);

  Look::FittedLabel* _header = nullptr;
  Look::FittedLabel* _yesButtonText = nullptr;
  Engine::UI::Button* yes_ = nullptr;
  Engine::UI::Button* no_ = nullptr;
  std::function<void()> _onYesClick;
  std::function<void()> _onNoClick;
};

}  // namespace Source::Scripts::UI
