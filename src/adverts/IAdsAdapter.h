#pragma once
// The advert network behind one interface: the phone stores' mediation library or the simulated
// adverts of every other build.
#include <functional>

namespace Tavrin::Advert::Adapters {

class IAdsAdapter {
 public:
  using Callback = std::function<void()>;

  virtual ~IAdsAdapter() = default;
  virtual bool IsReadyInterstitial() = 0;
  virtual bool IsReadyRewarded() = 0;
  virtual void Init(Callback callback) = 0;
  // Exactly one of the two runs, once, when the advert ends.
  virtual void ShowRewarded(Callback successCallback, Callback failCallback) = 0;
  // `callback` runs once, when the interstitial ends (or at once when none can be shown).
  virtual void ShowInterstitial(Callback callback) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void LoadBanner(Callback callback) = 0;
  virtual bool IsLoadedBanner() = 0;
  // The class name the start-up log reports.
  virtual const char* Name() const = 0;
};

}  // namespace Tavrin::Advert::Adapters
