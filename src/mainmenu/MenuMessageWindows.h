#pragma once
// What framework code may ask of the menu (through ExternalHelper's message windows): the news
// window, the update notice, a coins pop-up and a passing message. A component of the menu scene's
// window-manager object: the requests reach the menu only while the scene lives.
#include "platform/core/Component.h"
#include "services/MessageWindows.h"

namespace Engine::UI {
class Node;
}

namespace Source::Scripts::UI {

namespace Look {
class FittedLabel;
}

class MenuMessageWindows final : public Engine::Component, public IMessageWindows {
 public:
  // How long a passing message stays (seconds of real time).
  static constexpr float MessageSeconds = 3.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ShowNewsWindow() override;
  void ShowUpdatePopupWindow() override;
  void ShowCoinsRewardPopup(int coins, const std::string& message, std::function<void()> onYes) override;
  void ShowGlobalMessage(const std::string& text) override;

 private:
  Engine::UI::Node* message_ = nullptr;
  Look::FittedLabel* messageText_ = nullptr;
  double hideAt_ = 0.0;
};

}  // namespace Source::Scripts::UI
