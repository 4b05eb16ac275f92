/*
 * Hands the battle flow and the currency code functions that lead to the viewer, so neither has to
 * call it directly.
 */
#include "adverts/AdvertHooks.h"

#include <functional>
#include <utility>

#include "adverts/AdvertisingViewer.h"
#include "inventory/Currency.h"
#include "match/BattleData.h"

namespace Source::Scripts::Advert {
namespace {

BattleData::BeforeBattleAdvert InterstitialAt(AdsCallPlace place) {
  // The viewer is fetched at each call, not captured, so the hook does not hold on to one that a
  // reset removed.
  return [place](std::function<void()> load) { AdvertisingViewer::Instance().ShowInterstitial(std::move(load), place); };
}

}  // namespace

void InstallAdvertHooks() {
  BattleData::SetBeforeBattleAdvert(InterstitialAt(AdsCallPlace::BeforeBattle));
  BattleData::SetAfterBattleAdvert(InterstitialAt(AdsCallPlace::AfterBattle));
  Inventory::Currency::SetRewardedAdvertShower([](std::function<void()> onWatched) {
    AdvertisingViewer::Instance().ShowRewarded(std::move(onWatched));
  });
}

}  // namespace Source::Scripts::Advert
