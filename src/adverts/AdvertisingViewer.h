#pragma once
// When adverts show. Interstitials at three places (before and after a battle, opening the
// options) follow the configured rules and a pause between them; rewarded adverts are asked for
// by the player and retried for a second before the player is told none is there. The advert
// network itself is behind IAdsAdapter, chosen by the build's store.
//
// Every callback handed in runs at most once, however often or late the network answers.
#include <functional>
#include <memory>
#include <optional>

#include "adverts/AdLegalityChecker.h"
#include "adverts/AdsTypes.h"
#include "adverts/IAdsAdapter.h"
#include "adverts/InterTimer.h"
#include "adverts/Lifetime.h"
#include "platform/core/Routine.h"

namespace Source::Scripts::Advert {

class AdvertisingViewer {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* AdsErrorMessageKey = "ui.infobox.adserror";
  // Readiness is tested this many times, this far apart, before a rewarded request gives up.
  static constexpr int RewardedReadyChecks = 3;
  static constexpr float RewardedRetrySeconds = 0.5f;

  // The process's viewer; made on first use, which reads BeforeBattleFirst from the configuration
  // then in force.
  static AdvertisingViewer& Instance();
  explicit AdvertisingViewer(bool beforeBattleFirst);

  // Picks the adapter by store (the simulated one in the editor and outside the phone stores) and
  // sets it up; the banner and the pause between interstitials start when it is ready.
  void Init();
  // The same with a given adapter (tests; a port with another network).
  void Init(std::unique_ptr<Tavrin::Advert::Adapters::IAdsAdapter> adapter);

  // Shows an interstitial when allowed; `successCallback` runs exactly once, after the advert when
  // one shows, otherwise at once.
  void ShowInterstitial(Callback successCallback, AdsCallPlace place);
  // `successCallback` when the advert was watched to its reward, `failCallback` when it was closed
  // early or failed (default: logged), `exceptionCallback` when no advert could be had.
  void ShowRewarded(Callback successCallback, Callback failCallback = {}, Callback exceptionCallback = {});

  // A rewarded request is under way (the back key is ignored meanwhile).
  bool IsRewardAdvertShowing() const { return isRewardAdvertShowing_; }
  Tavrin::Advert::Adapters::IAdsAdapter* Adapter() const { return adapter_.get(); }

 private:
  struct Outcome;
  static Engine::Routine RewardedRequest(Lifetime::Watcher alive, AdvertisingViewer* viewer,
                                         std::shared_ptr<Outcome> outcome);

  bool isRewardAdvertShowing_ = false;
  std::unique_ptr<Tavrin::Advert::Adapters::IAdsAdapter> adapter_;
  std::optional<InterTimer> interTimer_;
  AdLegalityChecker adLegalityChecker_;
  Lifetime lifetime_;
};

}  // namespace Source::Scripts::Advert
