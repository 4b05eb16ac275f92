/*
 * Checks how the advert adapter and its plug-in wrappers turn Java calls into game callbacks, with
 * a recording runtime in place of the real plug-in. A show records a showAd call that carries a
 * listener, and the tests invoke that listener as the plug-in would. Answers from another thread
 * go through CallbackQueue, wait for Drain on the main thread, and reach the game when the frame
 * ends. The fixture installs the runtime for its members to share and uninstalls it when it is
 * destroyed.
 */
#include "adverts/ApplovinAdsAdapter.h"

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "AdvertsFixture.h"
#include "adverts/TavrinApplovinAds.h"
#include "platform/javabridge/CallbackQueue.h"
#include "support/RecordingJavaRuntime.h"

namespace {

namespace Android = Packages::Tavrin_Android::Runtime::Ads::Applovin;
using Tavrin::Advert::Adapters::ApplovinAdsAdapter;

class ApplovinBridgeTest : public Testing::AdvertsFixture {
 protected:
  ~ApplovinBridgeTest() override { Testing::RecordingJavaRuntime::Uninstall(); }

  static std::string Key(std::string_view className, const char* method) { return std::string(className) + "." + method; }
  // The listener the plug-in was handed with its last showAd.
  Engine::Java::JavaListener* LastListener() const {
    // The listener is the first argument of the recorded showAd call. The result is null before
    // the first show, so callers assert on it before use.
    const auto shows = runtime_->CallsOf("showAd");
    return shows.empty() ? nullptr : std::get<Engine::Java::JavaListener*>(shows.back()->args.at(0));
  }

  std::shared_ptr<Testing::RecordingJavaRuntime> runtime_ = Testing::RecordingJavaRuntime::Install(
      {std::string(Android::BannerAdvertisementForAndroid::ClassName),
       std::string(Android::RewardedAdvertisementForAndroid::ClassName),
       std::string(Android::InterstitialAdvertisementForAndroid::ClassName)});
};

TEST_F(ApplovinBridgeTest, ARewardedAdvertPaysOnceAtTheEndOfTheFrameWhateverThePluginReports) {
  ApplovinAdsAdapter adapter;
  adapter.Init([] {});
  EXPECT_FALSE(adapter.IsReadyRewarded());
  // Answers are keyed by class name and method. Without an entry isReady counts as false, which is
  // why the check before this line expects no advert.
  runtime_->answers[Key(Android::RewardedAdvertisementForAndroid::ClassName, "isReady")] = true;
  ASSERT_TRUE(adapter.IsReadyRewarded());

  int paid = 0, failed = 0;
  adapter.ShowRewarded([&paid] { ++paid; }, [&failed] { ++failed; });
  Engine::Java::JavaListener* listener = LastListener();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->InterfaceName(), "com.tavrin.applovin.interfaceJNI.IRewardJniListener");

  // The plug-in answers on its own thread; the runtime hands the call to the main thread.
  std::thread([listener] {
    // One show receives two rewards and a failure. Only the first report may count, so paid ends
    // at 1 and failed stays at 0.
    Engine::Java::CallbackQueue::Instance().Post([listener] {
      listener->Invoke("onRewarded", {});
      listener->Invoke("onRewarded", {});
      listener->Invoke("onFailedShow", {});
    });
  }).join();
  EXPECT_EQ(paid, 0) << "nothing runs off the main thread";
  Engine::Java::CallbackQueue::Instance().Drain();
  EXPECT_EQ(paid, 0) << "handed on at the end of the frame";
  Frames(1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(ApplovinBridgeTest, AMissingPluginFailsRewardedAtOnceAndCompletesInterstitialsAtOnce) {
  // This must come before the adapter is created, so that Init already finds no Java classes.
  Testing::RecordingJavaRuntime::Uninstall();  // a desktop build: no Java classes at all
  ApplovinAdsAdapter adapter;
  adapter.Init([] {});
  EXPECT_FALSE(adapter.IsReadyInterstitial());
  int failed = 0, shown = 0;
  adapter.ShowRewarded([] {}, [&failed] { ++failed; });
  adapter.ShowInterstitial([&shown] { ++shown; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(shown, 1);

  Android::RewardedAdvertisementForAndroid rewarded;  // the plug-in object went missing
  // No frame runs in this test, so the failure has to arrive inside Show itself and take failed
  // from 1 to 2.
  rewarded.Show([] {}, [&failed] { ++failed; });
  EXPECT_EQ(failed, 2);
}

TEST_F(ApplovinBridgeTest, ANewShowDropsTheCallbacksOfTheOneBefore) {
  Android::InterstitialAdvertisementForAndroid interstitial;
  int first = 0, second = 0;
  interstitial.Show([&first] { ++first; });
  interstitial.Show([&second] { ++second; });
  // The first report runs the second show's callback and uses it up, so the repeated report adds
  // nothing. Both shows still reached the plug-in, hence two showAd calls.
  interstitial.Invoke("onSuccessfulShow", {});
  interstitial.Invoke("onSuccessfulShow", {});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(runtime_->CallsOf("showAd").size(), 2u);

  Android::BannerAdvertisementForAndroid banner;
  banner.ShowBannerHorizontal();
  banner.HideBannerAdvertisement();
  EXPECT_EQ(runtime_->CallsOf("showBannerHorizontal").size(), 1u);
  EXPECT_EQ(runtime_->CallsOf("hideAd").size(), 1u);
}

}  // namespace
