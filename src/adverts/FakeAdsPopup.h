#pragma once
// The simulated advert: a window that says which kind of advert would play and offers the buttons
// that end it. As an interstitial it has OK only; as a rewarded advert, reward and cancel. A press
// runs the callback of the showing it belongs to and closes the window; a press on a window that
// is no longer showing (a late or repeated press) runs nothing.
//
// This is the window's state; the drawn view (advertviews) follows Changed(). Without a view (unit
// tests, tools) the buttons are pressed through the same calls.
#include <any>
#include <functional>
#include <string>

#include "adverts/AdsTypes.h"
#include "adverts/Lifetime.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Source::Scripts::Advert {

struct FakeAdsPopupSettings {
  std::function<void()> RewardCallback;
  std::function<void()> CancelCallback;
  Advert::AdsType AdsType = Advert::AdsType::Interstitial;
};

class FakeAdsPopup {
 public:
  static constexpr const char* InterstitialText = "See Interstitial Ad";
  static constexpr const char* RewardedText = "See Reward Ad";

  // The window shared by the simulated adapter and the view.
  static FakeAdsPopup& Instance();

  // Show settings are handed over as the window manager hands any window's settings: anything
  // that is not a FakeAdsPopupSettings is reported and shows nothing.
  void Show(const std::any& showSettings);

  bool IsShown() const { return shown_; }
  const std::string& MessageText() const { return messageText_; }
  bool RewardButtonVisible() const { return shown_ && kind_ == AdsType::Rewarded; }
  bool CancelButtonVisible() const { return RewardButtonVisible(); }
  bool OkButtonVisible() const { return shown_ && kind_ == AdsType::Interstitial; }

  void OnRewardButton();
  void OnCancelButton();
  void OnOkButton();

  // Raised after every show and hide.
  Engine::Event<>& Changed() { return changed_; }

  // Runs without a player (headless runs, tests, tools) cannot press the window: unless a player
  // is at the screen, each showing ends by itself after UnattendedSeconds of game time, as if
  // watched to the end. The windowed game says a player is there.
  static constexpr float UnattendedSeconds = 1.0f;
  void SetWaitsForPlayer(bool waits) { waitsForPlayer_ = waits; }

 private:
  void Finish(std::function<void()> FakeAdsPopupSettings::*which);
  static Engine::Routine EndByItself(Lifetime::Watcher alive, FakeAdsPopup* popup, int showing);

  FakeAdsPopupSettings current_;
  bool shown_ = false;
  AdsType kind_ = AdsType::Interstitial;
  std::string messageText_;
  Engine::Event<> changed_;
  bool waitsForPlayer_ = false;
  int showing_ = 0;  // counts showings, so a late end of an earlier one is told apart
  Lifetime lifetime_;
};

}  // namespace Source::Scripts::Advert
