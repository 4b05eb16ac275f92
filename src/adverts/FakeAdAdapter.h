#pragma once
// The simulated advert network of every build outside the phone stores: always ready, and each
// advert is the FakeAdsPopup window, which the player watches or closes.
#include "adverts/IAdsAdapter.h"

namespace Tavrin::Advert::Adapters {

class FakeAdAdapter final : public IAdsAdapter {
 public:
  bool IsReadyInterstitial() override { return true; }
  bool IsReadyRewarded() override { return true; }
  void Init(Callback callback) override;
  void ShowRewarded(Callback successCallback, Callback failCallback) override;
  // With the build's SkipInterAdInEditor set the interstitial is skipped (its callback runs at
  // once), so automated runs are not held by a window nobody presses.
  void ShowInterstitial(Callback callback) override;
  void ShowBanner() override {}
  void HideBanner() override {}
  void LoadBanner(Callback callback) override;
  bool IsLoadedBanner() override { return false; }
  const char* Name() const override { return "FakeAdAdapter"; }
};

}  // namespace Tavrin::Advert::Adapters
