/*
 * Shows the state of the daily reward on a menu button. The constructor creates the picture,
 * count, tick and pulse effect once, and Refresh then switches them according to the description
 * that DescribeMenuButton returns. Refresh runs when a reward is collected and whenever the main
 * menu asks for it.
 */
#include "mainmenu/DailyRewardMenuButton.h"

#include "menus/MenuIcons.h"
#include "progression/DailyRewardManager.h"
#include "progressionwindows/DailyRewardView.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

DailyRewardMenuButton::DailyRewardMenuButton() : Button("DailyRewardButton", Look::Palette::Button) {
  Look::AddText(*this, "Label", RectTransform::Stretch(Look::Spacing::Medium, 0, 110, 0), Look::TypeScale::Button,
                Look::Palette::Text, "ui.dailyrewards", TextAlign::Left);
  slot_ = &AddChild<Image>("Slot");
  // Anchored to the right edge, in the strip that the caption's right inset of 110 keeps free.
  slot_->rect = RectTransform::Fixed({1, 0.5f}, {-Look::Spacing::Small, 0}, {80, 80}, {1, 0.5f});
  slot_->raycastTarget = false;
  // Under the picture's lower edge, on the button's colour rather than over the picture.
  count_ = &Look::AddText(*slot_, "Count", RectTransform::Fixed({0.5f, 0}, {0, -4}, {90, 28}, {0.5f, 0}), Look::TypeScale::Caption,
                          Look::Palette::Text);
  collected_ = &Look::AddText(*slot_, "Collected", RectTransform::Stretch(), Look::TypeScale::Title, Look::Palette::Positive);
  collected_->SetText("\xE2\x9C\x93");  // a tick, not a word
  pulse_ = &AddChild<UIPulseEffectBase>(false);
  pulse_->scaleFactor = 0.94f;
  collectedReward_ = Reward::DailyRewardManager::Instance().OnDailyRewardCollected.Subscribe([this] { Refresh(); });
  Refresh();
}

void DailyRewardMenuButton::Refresh() {
  const Windows::DailyRewardMenuButtonView view = Windows::DescribeMenuButton();
  // Hiding the button does not end its subscription, so a later Refresh can bring it back.
  SetActive(view.visible);
  slot_->SetActive(view.showSlotContent);
  slot_->sprite = Look::IconFor(view.reward);
  count_->SetActive(view.showCount);
  count_->SetText(view.countText);
  collected_->SetActive(view.showCollectedIcon);
  // The effect is touched only when its state must change; otherwise each Refresh would start a
  // running pulse again.
  if (view.pulse && !pulse_->IsPlaying()) pulse_->Play();
  if (!view.pulse && pulse_->IsPlaying()) pulse_->Stop();
}

}  // namespace Source::Scripts::UI
