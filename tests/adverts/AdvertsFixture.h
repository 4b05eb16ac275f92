#pragma once
// A fresh engine with the game's hooks, a network that can be switched off and a scripted advert
// network, for the advert rules.
#include <functional>
#include <string>
#include <vector>

#include "adverts/IAdsAdapter.h"
#include "config/ConfigStorage.h"
#include "config/ConfigWebData.h"
#include "platform/device/NetworkReachability.h"
#include "startup/EntryPoint.h"
#include "support/EngineFixture.h"

namespace Testing {

// An advert network whose readiness the test sets; it records what it was asked and keeps the
// callbacks of the last show for the test to answer.
class ScriptedAdsAdapter final : public Tavrin::Advert::Adapters::IAdsAdapter {
 public:
  bool IsReadyInterstitial() override { return interstitialReady; }
  bool IsReadyRewarded() override { return rewardedReady; }
  void Init(Callback callback) override { callback(); }
  void ShowRewarded(Callback success, Callback fail) override {
    calls.push_back("ShowRewarded");
    lastSuccess = std::move(success);
    lastFail = std::move(fail);
  }
  void ShowInterstitial(Callback callback) override {
    calls.push_back("ShowInterstitial");
    lastSuccess = std::move(callback);
  }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void LoadBanner(Callback callback) override { callback(); }
  bool IsLoadedBanner() override { return true; }
  const char* Name() const override { return "ScriptedAdsAdapter"; }

  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  bool interstitialReady = true;
  bool rewardedReady = true;
  std::vector<std::string> calls;
  Callback lastSuccess;
  Callback lastFail;
};

class AdvertsFixture : public EngineFixture {
 protected:
  AdvertsFixture();
  ~AdvertsFixture() override { Engine::NetworkReachability::SetProbe({}); }

  Tavrin::Configs::AdsOptions& Ads() { return Tavrin::Startup::EntryPoint::Config().Data().AdsOptions; }

  bool network_ = true;
};

}  // namespace Testing
