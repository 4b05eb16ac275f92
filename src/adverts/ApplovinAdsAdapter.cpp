/*
 * Passes the game's advert requests to the plug-in wrapper, which exists only from Init on. Before
 * that, readiness is false, shows take their refusal path and banner calls do nothing. Answers
 * from the plug-in are wrapped to wait for the end of the frame, whereas refusals made here call
 * back immediately.
 */
#include "adverts/ApplovinAdsAdapter.h"

#include <utility>

#include "adverts/TavrinApplovinAds.h"
#include "framework/TickerController.h"
#include "platform/core/Routine.h"
#include "services/ExternalHelper.h"

namespace Tavrin::Advert::Adapters {
namespace {

// The callback is taken by value so that it lives in the coroutine across the wait.
Engine::Routine AtEndOfFrame(IAdsAdapter::Callback callback) {
  co_await Engine::EndOfFrame{};
  if (callback) callback();
}

// The outcome of the plug-in, run at the end of the frame on the ticker.
IAdsAdapter::Callback Deferred(IAdsAdapter::Callback callback) {
  return [callback = std::move(callback)]() mutable {
    // The callback is moved out of the wrapper, so each wrapper serves a single answer.
    ExternalHelper::GetEntryPoint().Ticker().StartRoutine(AtEndOfFrame(std::move(callback)));
  };
}

}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete
// TavrinApplovinAds type, which the header only declares.
ApplovinAdsAdapter::ApplovinAdsAdapter() = default;
ApplovinAdsAdapter::~ApplovinAdsAdapter() = default;

void ApplovinAdsAdapter::Init(Callback callback) {
  ads_ = std::make_unique<Packages::Tavrin_Android::Runtime::Ads::Applovin::TavrinApplovinAds>();
  if (callback) callback();
}

bool ApplovinAdsAdapter::IsReadyInterstitial() { return ads_ && ads_->Interstitial.IsReadyShow(); }

bool ApplovinAdsAdapter::IsReadyRewarded() { return ads_ && ads_->Rewarded.IsReadyShow(); }

void ApplovinAdsAdapter::ShowRewarded(Callback successCallback, Callback failCallback) {
  if (!IsReadyRewarded()) {
    if (failCallback) failCallback();
    return;
  }
  ads_->Rewarded.Show(Deferred(std::move(successCallback)), Deferred(std::move(failCallback)));
}

void ApplovinAdsAdapter::ShowInterstitial(Callback callback) {
  if (!IsReadyInterstitial()) {
    if (callback) callback();
    return;
  }
  ads_->Interstitial.Show(Deferred(std::move(callback)));
}

void ApplovinAdsAdapter::ShowBanner() {
  if (ads_) ads_->Banner.ShowBannerHorizontal();
}

void ApplovinAdsAdapter::HideBanner() {
  if (ads_) ads_->Banner.HideBannerAdvertisement();
}

// Starts no load and reports back at once, matching IsLoadedBanner, which is constantly true.
void ApplovinAdsAdapter::LoadBanner(Callback callback) {
  if (callback) callback();
}

}  // namespace Tavrin::Advert::Adapters
