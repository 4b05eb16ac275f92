/*
 * Builds the popup's nodes once under the given layer, then only shows, hides and relabels them. A
 * click is passed to the FakeAdsPopup singleton, and that state's Changed event leads back to
 * Sync, which copies the whole state into the nodes. The view therefore holds no showing state of
 * its own.
 */
#include "advertviews/FakeAdsPopupView.h"

#include "adverts/FakeAdsPopup.h"
#include "menus/MenuLook.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Node.h"

namespace Source::Scripts::Advert {

namespace Look = Source::Scripts::UI::Look;
using Engine::UI::RectTransform;

FakeAdsPopupView::FakeAdsPopupView(Engine::UI::Node& layer) {
  auto& shade = Look::AddShade(layer);
  shade.SetName("FakeAdsPopup");
  root_ = &shade;
  auto& panel = Look::AddPanel(shade, "Panel", RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {1100, 560}));
  message_ = &Look::AddText(panel, "Message", RectTransform::Fixed({0.5f, 0.5f}, {0, 90}, {980, 200}),
                            Look::TypeScale::Headline, Look::Palette::Text);
  const glm::vec2 button = Look::Sizes::WideButton;
  // Anchor and pivot are both the panel's bottom centre, so x is the offset of a button's middle:
  // -250 and 250 stand side by side, 0 is centred.
  const auto at = [&](float x) { return RectTransform::Fixed({0.5f, 0}, {x, Look::Spacing::Large}, button, {0.5f, 0}); };
  reward_ = &Look::AddButton(panel, "RewardButton", at(-250), Look::ButtonKind::Positive, "ui.fakeads.reward");
  cancel_ = &Look::AddButton(panel, "CancelButton", at(250), Look::ButtonKind::Normal, "ui.close");
  ok_ = &Look::AddButton(panel, "OkButton", at(0), Look::ButtonKind::Primary, "ui.fakeads.continue");
  FakeAdsPopup& popup = FakeAdsPopup::Instance();
  reward_->subscriptions += reward_->onClick.Subscribe([] { FakeAdsPopup::Instance().OnRewardButton(); });
  cancel_->subscriptions += cancel_->onClick.Subscribe([] { FakeAdsPopup::Instance().OnCancelButton(); });
  ok_->subscriptions += ok_->onClick.Subscribe([] { FakeAdsPopup::Instance().OnOkButton(); });
  changed_ = popup.Changed().Subscribe([this] { Sync(); });
  // The subscription reports only later changes, so this first call picks up whatever the state
  // already holds.
  Sync();
}

FakeAdsPopupView::~FakeAdsPopupView() { root_->Destroy(); }

void FakeAdsPopupView::Sync() {
  const FakeAdsPopup& popup = FakeAdsPopup::Instance();
  root_->SetActive(popup.IsShown());
  message_->SetText(popup.MessageText());
  reward_->SetActive(popup.RewardButtonVisible());
  cancel_->SetActive(popup.CancelButtonVisible());
  ok_->SetActive(popup.OkButtonVisible());
}

}  // namespace Source::Scripts::Advert
