#pragma once
// The phone stores' advert network: the maker's Android plug-in over its bridge. The plug-in may
// answer outside the game's loop; every outcome is handed on at the end of the frame on the
// process's ticker, so the game's callbacks run where the rest of the game runs.
#include <memory>

#include "adverts/IAdsAdapter.h"

namespace Packages::Tavrin_Android::Runtime::Ads::Applovin {
class TavrinApplovinAds;
}

namespace Tavrin::Advert::Adapters {

class ApplovinAdsAdapter final : public IAdsAdapter {
 public:
  ApplovinAdsAdapter();
  ~ApplovinAdsAdapter() override;

  bool IsReadyInterstitial() override;
  bool IsReadyRewarded() override;
  void Init(Callback callback) override;
  void ShowRewarded(Callback successCallback, Callback failCallback) override;
  void ShowInterstitial(Callback callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void LoadBanner(Callback callback) override;
  bool IsLoadedBanner() override { return true; }
  const char* Name() const override { return "ApplovinAdsAdapter"; }

 private:
  std::unique_ptr<Packages::Tavrin_Android::Runtime::Ads::Applovin::TavrinApplovinAds> ads_;
};

}  // namespace Tavrin::Advert::Adapters
