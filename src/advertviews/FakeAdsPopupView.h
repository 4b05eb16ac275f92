#pragma once
// The simulated advert's window, drawn over every scene (an interstitial also comes between a
// battle and the menu): a dimmed screen, a panel that says which advert would play, and the
// buttons of the showing. It follows FakeAdsPopup's state; its buttons press the state's.
#include "platform/core/Event.h"

namespace Engine::UI {
class Button;
class Label;
class Node;
}  // namespace Engine::UI

namespace Source::Scripts::Advert {

class FakeAdsPopupView {
 public:
  explicit FakeAdsPopupView(Engine::UI::Node& layer);
  ~FakeAdsPopupView();
  FakeAdsPopupView(const FakeAdsPopupView&) = delete;
  FakeAdsPopupView& operator=(const FakeAdsPopupView&) = delete;

 private:
  void Sync();

  Engine::UI::Node* root_ = nullptr;
  Engine::UI::Label* message_ = nullptr;
  Engine::UI::Button* reward_ = nullptr;
  Engine::UI::Button* cancel_ = nullptr;
  Engine::UI::Button* ok_ = nullptr;
  Engine::Subscription changed_;
};

}  // namespace Source::Scripts::Advert
