/*
 * Checks when the advert viewer shows interstitials and rewarded adverts, and that each request
 * reports its outcome once. Most tests run the viewer on a scripted adapter, which counts the
 * calls and lets the test fire the stored success and failure callbacks by hand, also twice or
 * late. The last two use the simulated network with its popup window instead. Pauses and retries
 * are passed by advancing clock_ and Seconds, and network_ switches the connection on and off.
 */
#include "adverts/AdvertisingViewer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdvertsFixture.h"
#include "adverts/FakeAdAdapter.h"
#include "adverts/FakeAdsPopup.h"
#include "platform/core/Log.h"

namespace {

using Source::Scripts::Advert::AdsCallPlace;
using Source::Scripts::Advert::AdvertisingViewer;
using Source::Scripts::Advert::FakeAdsPopup;
using Testing::ScriptedAdsAdapter;

class AdvertisingViewerTest : public Testing::AdvertsFixture {
 protected:
  // A viewer as the start-up makes it, on a scripted network that is set up.
  AdvertisingViewer& StartViewer(bool beforeBattleFirst = false) {
    viewer_ = std::make_unique<AdvertisingViewer>(beforeBattleFirst);
    auto adapter = std::make_unique<ScriptedAdsAdapter>();
    // Taken before the move, because the viewer holds the adapter afterwards; do not use the
    // pointer once viewer_ is reset.
    adapter_ = adapter.get();
    viewer_->Init(std::move(adapter));
    clock_->Advance(1.0);  // the pause between interstitials starts open
    return *viewer_;
  }
  // Asks for an interstitial at `place`; true when one was shown (then it is watched at once).
  bool Interstitial(AdsCallPlace place) {
    // The callback refers to this local, so it must not fire after the helper returns.
    int ran = 0;
    // Comparing with the count before the request lets one test call this helper repeatedly.
    const int before = adapter_->Count("ShowInterstitial");
    viewer_->ShowInterstitial([&ran] { ++ran; }, place);
    const bool shown = adapter_->Count("ShowInterstitial") > before;
    if (shown) {
      EXPECT_EQ(ran, 0) << "the battle waits for the advert";
      adapter_->lastSuccess();
      adapter_->lastSuccess();  // a network that reports twice
    }
    // After a refusal nothing has fired the callback from the test, so the viewer itself must have
    // run it at once; otherwise the battle would never start.
    EXPECT_EQ(ran, 1) << "the caller's callback runs exactly once";
    return shown;
  }

  std::unique_ptr<AdvertisingViewer> viewer_;
  ScriptedAdsAdapter* adapter_ = nullptr;
};

TEST_F(AdvertisingViewerTest, InterstitialsFollowThePlaceTheFirstBattleAndThePause) {
  Ads().InterTimeOut = 120;
  Ads().BeforeBattle = true;
  Ads().Settings = false;
  StartViewer(/*beforeBattleFirst=*/false);
  EXPECT_FALSE(Interstitial(AdsCallPlace::BeforeBattle)) << "the first battle of a run shows none";
  // Same place and same clock as the refused request: only the first-battle rule has been used up
  // in between.
  EXPECT_TRUE(Interstitial(AdsCallPlace::BeforeBattle));
  EXPECT_FALSE(Interstitial(AdsCallPlace::AfterBattle)) << "the pause after a shown interstitial";
  // 119 seconds lie inside the 120-second pause and 2 more make 121. The refusals in between must
  // not restart the pause, or the AfterBattle request below would fail.
  clock_->Advance(119);
  EXPECT_FALSE(Interstitial(AdsCallPlace::AfterBattle));
  clock_->Advance(2);
  EXPECT_FALSE(Interstitial(AdsCallPlace::Settings)) << "the configuration turns this place off";
  EXPECT_TRUE(Interstitial(AdsCallPlace::AfterBattle));
  clock_->Advance(121);
  // The pause has run out again, so each refusal below has a single cause. The clock then stands
  // still, which means the final request succeeds only if the refused ones started no new pause.
  adapter_->interstitialReady = false;
  EXPECT_FALSE(Interstitial(AdsCallPlace::Undefined)) << "nothing ready";
  adapter_->interstitialReady = true;
  network_ = false;
  EXPECT_FALSE(Interstitial(AdsCallPlace::Undefined)) << "no network";
  network_ = true;
  EXPECT_TRUE(Interstitial(AdsCallPlace::Undefined));
}

TEST_F(AdvertisingViewerTest, BeforeBattleFirstShowsTheFirstBattlesAdvertAndNoNetworkKeepsTheRuleForLater) {
  StartViewer(/*beforeBattleFirst=*/true);
  // The refused request must not count as the first battle's advert, nor open a pause, since the
  // same place is asked again without moving the clock.
  network_ = false;
  EXPECT_FALSE(Interstitial(AdsCallPlace::BeforeBattle));
  network_ = true;
  EXPECT_TRUE(Interstitial(AdsCallPlace::BeforeBattle));
}

TEST_F(AdvertisingViewerTest, RewardedAdvertPaysOnceAndClearsTheShowingFlag) {
  AdvertisingViewer& viewer = StartViewer();
  int paid = 0, failed = 0;
  viewer.ShowRewarded([&paid] { ++paid; }, [&failed] { ++failed; });
  EXPECT_TRUE(viewer.IsRewardAdvertShowing());
  ASSERT_EQ(adapter_->Count("ShowRewarded"), 1) << "a ready network shows at once";
  // The network reports success twice and then failure for one showing; only the first report may
  // reach the caller.
  adapter_->lastSuccess();
  adapter_->lastSuccess();
  adapter_->lastFail();  // a late failure report after the reward
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(viewer.IsRewardAdvertShowing());

  Engine::LogCapture log;
  // No failure callback is passed this time, so the skipped advert is visible only as a logged
  // warning and the cleared flag.
  viewer.ShowRewarded([&paid] { ++paid; });
  adapter_->lastFail();
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Реклама была пропущена"));
  EXPECT_FALSE(viewer.IsRewardAdvertShowing());
}

TEST_F(AdvertisingViewerTest, RewardedRequestsWithoutAReadyNetworkEndWithTheErrorAfterThreeChecks) {
  AdvertisingViewer& viewer = StartViewer();
  adapter_->rewardedReady = false;
  Engine::LogCapture log;
  int exceptions = 0, paid = 0;
  // Two requests overlap, so the viewer has to keep separate callbacks and a separate retry count
  // for each of them.
  viewer.ShowRewarded([&paid] { ++paid; }, {}, [&exceptions] { ++exceptions; });
  viewer.ShowRewarded([&paid] { ++paid; }, {}, [&exceptions] { ++exceptions; });
  // At 1.2 seconds neither request has given up; by 1.7 both have, and the showing flag falls with
  // them.
  Seconds(1.2f);
  EXPECT_EQ(exceptions, 0) << "still retrying";
  EXPECT_TRUE(viewer.IsRewardAdvertShowing());
  Seconds(0.5f);
  EXPECT_EQ(exceptions, 2);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(viewer.IsRewardAdvertShowing());
  // Two requests with three checks each give 6 lines, and one closing message per request gives 2.
  EXPECT_EQ(log.Count("[AdvertisingViewer::ShowReward] no ready service"), 6u);
  EXPECT_EQ(log.Count("Готовых сервисов нет"), 2u);
  EXPECT_TRUE(log.Contains("No ads available right now")) << "the player is told, in the player's language";
}

TEST_F(AdvertisingViewerTest, ARewardedAdvertThatBecomesReadyDuringTheRetriesIsShown) {
  AdvertisingViewer& viewer = StartViewer();
  adapter_->rewardedReady = false;
  viewer.ShowRewarded([] {});
  Seconds(0.3f);
  // The request was made while nothing was ready, so only a retry between 0.3 and 0.6 seconds can
  // show the advert.
  adapter_->rewardedReady = true;
  Seconds(0.3f);
  EXPECT_EQ(adapter_->Count("ShowRewarded"), 1);
}

TEST_F(AdvertisingViewerTest, AResetViewerIgnoresItsLateRequests) {
  AdvertisingViewer& viewer = StartViewer();
  adapter_->rewardedReady = false;
  int exceptions = 0;
  viewer.ShowRewarded([] {}, {}, [&exceptions] { ++exceptions; });
  viewer_.reset();  // a simulated restart while the request waits
  // Two seconds outlast the 1.7 within which a living viewer reports the error in the retry test,
  // so a request still running would show up here.
  Seconds(2.0f);
  EXPECT_EQ(exceptions, 0) << "nothing runs for a viewer that is gone";
}

TEST_F(AdvertisingViewerTest, TheSimulatedNetworkShowsItsWindowAndItsButtonsRunOnlyTheirShowing) {
  AdvertisingViewer viewer(false);
  viewer.Init(std::make_unique<Tavrin::Advert::Adapters::FakeAdAdapter>());
  FakeAdsPopup& popup = FakeAdsPopup::Instance();
  // Keeps the window open until a button is pressed; left unattended, it would close by itself as
  // watched.
  popup.SetWaitsForPlayer(true);
  int paid = 0, cancelled = 0;
  viewer.ShowRewarded([&paid] { ++paid; }, [&cancelled] { ++cancelled; });
  ASSERT_TRUE(popup.IsShown());
  EXPECT_EQ(popup.MessageText(), "See Reward Ad");
  EXPECT_TRUE(popup.RewardButtonVisible());
  EXPECT_TRUE(popup.CancelButtonVisible());
  EXPECT_FALSE(popup.OkButtonVisible());
  // The first press ends the showing; the repeated press and the cancel must then change nothing.
  popup.OnRewardButton();
  popup.OnRewardButton();
  popup.OnCancelButton();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(popup.IsShown());

  // This viewer was not made by StartViewer, so the pause between interstitials has to be opened
  // here.
  clock_->Advance(1.0);
  int loaded = 0;
  viewer.ShowInterstitial([&loaded] { ++loaded; }, AdsCallPlace::AfterBattle);
  EXPECT_EQ(popup.MessageText(), "See Interstitial Ad");
  EXPECT_TRUE(popup.OkButtonVisible());
  EXPECT_FALSE(popup.RewardButtonVisible());
  popup.OnOkButton();
  EXPECT_EQ(loaded, 1);

  Engine::LogCapture log;
  // A plain string is the wrong type of window data: the popup must log it and stay hidden.
  popup.Show(std::string("not settings"));
  EXPECT_FALSE(popup.IsShown()) << "a window without buttons would trap the player";
  EXPECT_TRUE(log.Contains("windowData is not FakeAdsPopupSettings"));
}

TEST_F(AdvertisingViewerTest, WithoutAPlayerTheSimulatedAdvertEndsByItselfAsWatched) {
  AdvertisingViewer viewer(false);
  viewer.Init(std::make_unique<Tavrin::Advert::Adapters::FakeAdAdapter>());
  int paid = 0;
  viewer.ShowRewarded([&paid] { ++paid; });
  // Half the unattended time must not pay yet; one full length more makes 1.5 times it, past the
  // end of the advert.
  Seconds(FakeAdsPopup::UnattendedSeconds * 0.5f);
  EXPECT_EQ(paid, 0);
  Seconds(FakeAdsPopup::UnattendedSeconds);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(FakeAdsPopup::Instance().IsShown());
}

}  // namespace
