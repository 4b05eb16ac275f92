#pragma once
// What the menus offer the message hooks: the windows that framework code can ask for. The menu
// scene installs its implementation; until then requests are logged and dropped.
#include <functional>
#include <string>

namespace Source::Scripts::UI {

class IMessageWindows {
 public:
  virtual ~IMessageWindows() = default;
  virtual void ShowNewsWindow() = 0;
  virtual void ShowUpdatePopupWindow() = 0;
  // The reward pop-up for `coins` coins with an optional message; `onYes` runs on its button.
  virtual void ShowCoinsRewardPopup(int coins, const std::string& message, std::function<void()> onYes) = 0;
  virtual void ShowGlobalMessage(const std::string& text) = 0;
};

}  // namespace Source::Scripts::UI
