/*
 * Serves requests for menu windows and passing messages. Awake registers the component with
 * ExternalHelper and builds one hidden text band, which ShowGlobalMessage fills and Update hides
 * again. Window requests go to the current window manager and are dropped when there is none.
 */
#include "mainmenu/MenuMessageWindows.h"

#include "mainmenu/NoticeWindows.h"
#include "menus/MenuLook.h"
#include "menus/RewardPopup.h"
#include "menus/WindowManager.h"
#include "platform/core/Time.h"
#include "platform/presentation/Presentation.h"
#include "services/ExternalHelper.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

// Registration comes before the presentation check, so window requests are still served when no
// band can be built.
void MenuMessageWindows::Awake() {
  Tavrin::ExternalHelper::SetMessageWindows(*this, *this);
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  auto& band = Look::AddPanel(presentation->Layer(Engine::UiLayer::Overlay), "MenuMessage",
                              RectTransform::Fixed({0.5f, 1}, {0, -220}, {1300, 110}, {0.5f, 1}), Look::Palette::PanelRaised);
  band.raycastTarget = false;
  messageText_ = &Look::AddText(band, "Text", RectTransform::Stretch(Look::Spacing::Medium, 0, Look::Spacing::Medium, 0),
                                Look::TypeScale::Body, Look::Palette::Text);
  band.SetActive(false);
  message_ = &band;
}

void MenuMessageWindows::Update() {
  if (message_ && message_->ActiveSelf() && Engine::Time::UnscaledTime() >= hideAt_) message_->SetActive(false);
}

// The band lives in the presentation's overlay layer, not under this object, so it is destroyed
// explicitly.
void MenuMessageWindows::OnDestroy() {
  if (message_) message_->Destroy();
  message_ = nullptr;
}

void MenuMessageWindows::ShowNewsWindow() {
  if (WindowManager* manager = WindowManager::Instance()) manager->ShowWindow("NewsWindow");
}

void MenuMessageWindows::ShowUpdatePopupWindow() {
  if (WindowManager* manager = WindowManager::Instance()) manager->ShowWindow<UpdatePopupWindow>();
}

void MenuMessageWindows::ShowCoinsRewardPopup(int coins, const std::string& message, std::function<void()> onYes) {
  RewardPopup::TryShowWindow(RewardItem{ItemType::Coins, 0, coins}, coins, std::move(onYes), message);
}

// There is no queue: a new message replaces the text and restarts the time. One shown at 10.0 s
// would hide at 13.0, but another at 12.0 moves that to 15.0.
void MenuMessageWindows::ShowGlobalMessage(const std::string& text) {
  if (!message_) return;
  messageText_->SetText(text);
  message_->SetActive(true);
  hideAt_ = Engine::Time::UnscaledTime() + MessageSeconds;
}

}  // namespace Source::Scripts::UI
