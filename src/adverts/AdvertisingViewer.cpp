/*
 * Decides whether an advert may show and makes sure the caller's callbacks are answered once. Init
 * installs an adapter, and its ready callback starts the banner and creates the interstitial
 * pause. Interstitial requests either pass all conditions or continue at once, while rewarded
 * requests run as a routine that polls for readiness. Work that finishes later carries a Lifetime
 * watcher and tests it before touching the viewer.
 */
#include "adverts/AdvertisingViewer.h"

#include <utility>

#include "adverts/AdsBannerDisplayer.h"
#include "adverts/ApplovinAdsAdapter.h"
#include "adverts/FakeAdAdapter.h"
#include "config/ConfigStorage.h"
#include "config/ConfigWebData.h"
#include "config/GameSettings.h"
#include "framework/RoutineContainer.h"
#include "localization/LocalizationController.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/device/NetworkReachability.h"
#include "services/BaseEntryPoint.h"
#include "services/DefineHelper.h"
#include "services/ExternalHelper.h"
#include "services/MessageWindows.h"

namespace Source::Scripts::Advert {
namespace {

Engine::StaticState<std::unique_ptr<AdvertisingViewer>> g_viewer("AdvertisingViewer");

const Tavrin::Configs::AdsOptions& Options() {
  return Tavrin::ExternalHelper::GetEntryPoint().Config().BaseData().AdsOptions;
}

bool UsesPhoneNetwork() {
  const ::Store store = Tavrin::Configs::GameSettings::Instance().Store;
  // The editor counts as a non-phone build whatever store is configured.
  return !Tavrin::Utils::DefineHelper::IsEditor && (store == ::Store::GooglePlay || store == ::Store::IOS);
}

// Wraps `callback` so that it runs at most once, however often the wrapper is called.
AdvertisingViewer::Callback Once(AdvertisingViewer::Callback callback) {
  // Copies of a std::function would each carry their own callback; the shared slot makes all
  // copies of the wrapper use up the same one.
  auto shared = std::make_shared<AdvertisingViewer::Callback>(std::move(callback));
  return [shared] {
    // The slot is emptied before the call, so a callback that reaches its own wrapper again finds
    // nothing to run.
    AdvertisingViewer::Callback run = std::move(*shared);
    *shared = nullptr;
    if (run) run();
  };
}

void ShowPassingMessage(const std::string& text) {
  if (auto* windows = Tavrin::ExternalHelper::MessageWindows()) {
    windows->ShowGlobalMessage(text);
  } else {
    FDebug::LogWarning(text);
  }
}

}  // namespace

// The three outcomes of one rewarded request: the first to arrive wins, later ones do nothing.
struct AdvertisingViewer::Outcome {
  Callback success;
  Callback fail;
  Callback exception;
  bool decided = false;

  // The outcome `which`, extended to clear the showing flag of a viewer still alive.
  Callback Take(Callback Outcome::*which, Lifetime::Watcher alive, AdvertisingViewer* viewer,
                std::shared_ptr<Outcome> self) {
    // Holding self keeps the shared Outcome alive for as long as the adapter keeps either wrapper,
    // even after the request routine has ended.
    return [which, alive, viewer, self] {
      if (self->decided) return;
      self->decided = true;
      Callback run = std::move((*self).*which);
      // Dropping all three releases whatever the losing callbacks had captured, though the
      // wrappers may live on.
      self->success = self->fail = self->exception = nullptr;
      if (run) run();
      // The watcher is tested after the callback, since the callback itself may have brought the
      // viewer down.
      if (!alive.expired()) viewer->isRewardAdvertShowing_ = false;
    };
  }
};

AdvertisingViewer& AdvertisingViewer::Instance() {
  std::unique_ptr<AdvertisingViewer>& viewer = *g_viewer;
  if (!viewer) viewer = std::make_unique<AdvertisingViewer>(Options().BeforeBattleFirst);
  return *viewer;
}

AdvertisingViewer::AdvertisingViewer(bool beforeBattleFirst) : adLegalityChecker_(beforeBattleFirst) {}

void AdvertisingViewer::Init() {
  if (UsesPhoneNetwork()) {
    Init(std::make_unique<Tavrin::Advert::Adapters::ApplovinAdsAdapter>());
  } else {
    Init(std::make_unique<Tavrin::Advert::Adapters::FakeAdAdapter>());
  }
}

void AdvertisingViewer::Init(std::unique_ptr<Tavrin::Advert::Adapters::IAdsAdapter> adapter) {
  // Stored before its Init is called, because an adapter may report ready from inside that call
  // and the callback below uses adapter_.
  adapter_ = std::move(adapter);
  const Lifetime::Watcher alive = lifetime_.Watch();
  adapter_->Init([this, alive] {
    if (alive.expired()) return;
    FDebug::Log("[AdvertisingViewer::InitAdapter] Init success: {0}", adapter_->Name());
    AdsBannerDisplayer::Init(*adapter_);
    // Until this point interTimer_ is empty, which makes ShowInterstitial skip the advert and
    // continue at once.
    interTimer_.emplace();
  });
}

void AdvertisingViewer::ShowInterstitial(Callback successCallback, AdsCallPlace place) {
  Callback success = Once(std::move(successCallback));
  // The order matters: the place rules are consulted only with a connection, and the adapter and
  // timer are tested for presence before they are used.
  const bool allowed = Engine::NetworkReachability::HasConnection() &&
                       adLegalityChecker_.IsNeedShowInter(place, Options()) && adapter_ &&
                       adapter_->IsReadyInterstitial() && interTimer_ && interTimer_->IsOpen();
  if (!allowed) {
    success();
    return;
  }
  const Lifetime::Watcher alive = lifetime_.Watch();
  adapter_->ShowInterstitial([this, alive, success] {
    success();
    // The pause is counted from the end of the advert, not from the request. With InterTimeOut at
    // 60, an advert closing at 12:00:00 keeps interstitials shut through 12:01:00.
    if (!alive.expired() && interTimer_) interTimer_->Restart(Options().InterTimeOut);
  });
}

void AdvertisingViewer::ShowRewarded(Callback successCallback, Callback failCallback, Callback exceptionCallback) {
  if (!failCallback) failCallback = [] { FDebug::LogWarning("Реклама была пропущена"); };
  // Set before the routine starts, so the flag also covers the time spent waiting for readiness;
  // the chosen outcome clears it.
  isRewardAdvertShowing_ = true;
  auto outcome = std::make_shared<Outcome>();
  outcome->success = std::move(successCallback);
  outcome->fail = std::move(failCallback);
  outcome->exception = std::move(exceptionCallback);
  RoutineContainer::Start(RewardedRequest(lifetime_.Watch(), this, std::move(outcome)));
}

Engine::Routine AdvertisingViewer::RewardedRequest(Lifetime::Watcher alive, AdvertisingViewer* viewer,
                                                   std::shared_ptr<Outcome> outcome) {
  // With three checks and a 0.5 second delay, readiness is tested at about 0, 0.5 and 1.0 seconds.
  // The delay also follows the last check, so giving up comes at about 1.5 seconds.
  for (int check = 0; check < RewardedReadyChecks; ++check) {
    // After a reset the viewer pointer is dangling, so the request ends here without running any
    // outcome.
    if (alive.expired()) co_return;
    if (viewer->adapter_ && viewer->adapter_->IsReadyRewarded()) {
      // Both wrappers share one Outcome, so an answer on either side disables the other.
      viewer->adapter_->ShowRewarded(outcome->Take(&Outcome::success, alive, viewer, outcome),
                                     outcome->Take(&Outcome::fail, alive, viewer, outcome));
      co_return;
    }
    FDebug::LogWarning("[AdvertisingViewer::ShowReward] no ready service");
    co_await Engine::WaitRealSeconds{RewardedRetrySeconds};
  }
  // The last delay may have outlasted the viewer as well, and the loop's own test is not reached
  // again.
  if (alive.expired()) co_return;
  ShowPassingMessage(Tavrin::Localization::LocalizationController::Get(AdsErrorMessageKey));
  FDebug::LogWarning("РЕКЛАМА: Готовых сервисов нет. Показываем сообщение об ошибке");
  // Goes through Take even when no exceptionCallback was given, because this is also what clears
  // the showing flag.
  outcome->Take(&Outcome::exception, alive, viewer, outcome)();
}

}  // namespace Source::Scripts::Advert
