#pragma once
// The rating prompt. RateUsData decides when it opens: on phones (not on the web-portal build), never
// once the game was rated, after the 3rd, the 6th and every 15th battle. "Rate" opens the store page
// and waits; when the game comes back to the foreground the game counts as rated and pays
// CoinsForRateUs coins. The prompt opens over the top window without covering it.
#include "menus/BaseWindow.h"
#include "menus/MenuLook.h"
#include "platform/core/Event.h"

namespace Source::Scripts::UI {

class RateUsData {
 public:
  static bool WasRated();
  static void SetRated();
  static bool IsNeedShow();
  // Shows the prompt when IsNeedShow().
  static void TryShowWindow();
};

class RateWindow final : public BaseWindow {
 public:
  std::string_view Name() const override { return "RateWindow"; }
  bool CoversWindowBelow() const override { return false; }

  Engine::UI::Button& RateButton() const { return *rate_; }
  Engine::UI::Button& LaterButton() const { return *later_; }
  bool IsWaitingForRate() const { return _isWaitForRate; }

 protected:
  void Build(Engine::UI::Node& content) override;
  void OnShow(const std::any& windowData) override;
  void OnHide() override;

 private:
  void OnRateClicked();
  void OnFocus(bool focused);

  Look::FittedLabel* _contentTitle = nullptr;
  Engine::UI::Button* rate_ = nullptr;
  Engine::UI::Button* later_ = nullptr;
  bool _isWaitForRate = false;
  Engine::Subscription focusChanged_;
};

}  // namespace Source::Scripts::UI
