#include "adverts/FakeAdsPopup.h"

#include <utility>

#include "framework/RoutineContainer.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::Advert {
namespace {

Engine::StaticState<FakeAdsPopup> g_popup("FakeAdsPopup");

}  // namespace

FakeAdsPopup& FakeAdsPopup::Instance() { return *g_popup; }

void FakeAdsPopup::Show(const std::any& showSettings) {
  const auto* settings = std::any_cast<FakeAdsPopupSettings>(&showSettings);
  if (!settings) {
    FDebug::LogError("[FakeAdsPopup::OnShow::FakeAdsPopupSettings] windowData is not FakeAdsPopupSettings showSettings");
    // An empty window would have no button to leave it by: it stays closed instead.
    return;
  }
  // A new showing replaces the callbacks of the one before: its buttons can no longer run them.
  current_ = *settings;
  kind_ = settings->AdsType;
  messageText_ = kind_ == AdsType::Interstitial ? InterstitialText : RewardedText;
  shown_ = true;
  ++showing_;
  changed_.Raise();
  if (!waitsForPlayer_) RoutineContainer::Start(EndByItself(lifetime_.Watch(), this, showing_));
}

Engine::Routine FakeAdsPopup::EndByItself(Lifetime::Watcher alive, FakeAdsPopup* popup, int showing) {
  co_await Engine::WaitSeconds{UnattendedSeconds};
  if (alive.expired() || !popup->shown_ || popup->showing_ != showing) co_return;
  if (popup->kind_ == AdsType::Rewarded) {
    popup->OnRewardButton();
  } else {
    popup->OnOkButton();
  }
}

void FakeAdsPopup::OnRewardButton() {
  if (RewardButtonVisible()) Finish(&FakeAdsPopupSettings::RewardCallback);
}

void FakeAdsPopup::OnCancelButton() {
  if (CancelButtonVisible()) Finish(&FakeAdsPopupSettings::CancelCallback);
}

void FakeAdsPopup::OnOkButton() {
  if (OkButtonVisible()) Finish(&FakeAdsPopupSettings::RewardCallback);
}

void FakeAdsPopup::Finish(std::function<void()> FakeAdsPopupSettings::*which) {
  // Hidden and forgotten before the callback runs: the callback may show the next advert.
  std::function<void()> callback = std::move(current_.*which);
  current_ = {};
  shown_ = false;
  changed_.Raise();
  if (callback) callback();
}

}  // namespace Source::Scripts::Advert
