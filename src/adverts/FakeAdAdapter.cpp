/*
 * Stands in for an advert network by turning each request into a showing of the shared popup,
 * whose buttons then run the callbacks. Setting up and loading a banner have no work to do and
 * call back before returning.
 */
#include "adverts/FakeAdAdapter.h"

#include <utility>

#include "adverts/FakeAdsPopup.h"
#include "config/GameSettings.h"
#include "platform/core/FDebug.h"

namespace Tavrin::Advert::Adapters {

using Source::Scripts::Advert::AdsType;
using Source::Scripts::Advert::FakeAdsPopup;
using Source::Scripts::Advert::FakeAdsPopupSettings;

void FakeAdAdapter::Init(Callback callback) {
  if (callback) callback();
}

void FakeAdAdapter::ShowRewarded(Callback successCallback, Callback failCallback) {
  FDebug::Log("[FakeAdAdapter::ShowRewarded]");
  FakeAdsPopup::Instance().Show(FakeAdsPopupSettings{std::move(successCallback), std::move(failCallback), AdsType::Rewarded});
}

void FakeAdAdapter::ShowInterstitial(Callback callback) {
  FDebug::Log("[FakeAdAdapter::ShowInterstitial]");
  if (Configs::GameSettings::Instance().SkipInterAdInEditor) {
    if (callback) callback();
    return;
  }
  // The popup's OK button runs RewardCallback, so the single callback goes there; the cancel slot
  // stays empty because an interstitial showing has no cancel button.
  FakeAdsPopup::Instance().Show(FakeAdsPopupSettings{std::move(callback), {}, AdsType::Interstitial});
}

void FakeAdAdapter::LoadBanner(Callback callback) {
  if (callback) callback();
}

}  // namespace Tavrin::Advert::Adapters
