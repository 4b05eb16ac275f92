#pragma once
// The Android side of the phone stores' adverts: one banner, one rewarded and one interstitial
// object of the maker's advert plug-in, each wrapped here and reached by class and method name
// through the Java seam. The rewarded and interstitial wrappers are themselves the listeners the
// plug-in calls back. Without the plug-in (a desktop build) every object reads as missing: nothing
// is ready, a rewarded show fails at once and an interstitial show completes at once.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/javabridge/JavaBridge.h"

namespace Packages::Tavrin_Android::Runtime::Ads::Applovin {

// One plug-in object, created again whenever a call finds it missing.
class PluginObject {
 public:
  explicit PluginObject(std::string_view className) : className_(className) {}
  bool Exists() const { return object_ != nullptr; }
  // Creates the object when it is missing; false when it still cannot be had.
  bool Ensure();
  Engine::Java::Value Call(std::string_view method, std::span<const Engine::Java::Value> args = {});
  bool IsReady();

 private:
  std::string_view className_;
  std::unique_ptr<Engine::Java::JavaObject> object_;
};

class BannerAdvertisementForAndroid {
 public:
  static constexpr std::string_view ClassName = "com.tavrin.applovin.Advertisements.BannerAd";
  BannerAdvertisementForAndroid() { plugin_.Ensure(); }
  void ShowBannerHorizontal();
  void HideBannerAdvertisement();

 private:
  PluginObject plugin_{ClassName};
};

class RewardedAdvertisementForAndroid final : public Engine::Java::JavaListener {
 public:
  static constexpr std::string_view ClassName = "com.tavrin.applovin.Advertisements.RewardedAd";
  static constexpr std::string_view ListenerInterface = "com.tavrin.applovin.interfaceJNI.IRewardJniListener";
  RewardedAdvertisementForAndroid() { plugin_.Ensure(); }
  bool IsReadyShow() { return plugin_.IsReady(); }
  void Show(std::function<void()> onRewarded, std::function<void()> onFailed);

  std::string_view InterfaceName() const override { return ListenerInterface; }
  void Invoke(std::string_view method, std::span<const Engine::Java::Value> args) override;

 private:
  PluginObject plugin_{ClassName};
  std::function<void()> onRewarded_;
  std::function<void()> onFailed_;
};

class InterstitialAdvertisementForAndroid final : public Engine::Java::JavaListener {
 public:
  static constexpr std::string_view ClassName = "com.tavrin.applovin.Advertisements.InterstitialAd";
  static constexpr std::string_view ListenerInterface = "com.tavrin.applovin.interfaceJNI.IInterstitialJniListener";
  InterstitialAdvertisementForAndroid() { plugin_.Ensure(); }
  bool IsReadyShow() { return plugin_.IsReady(); }
  void Show(std::function<void()> onShown);

  std::string_view InterfaceName() const override { return ListenerInterface; }
  void Invoke(std::string_view method, std::span<const Engine::Java::Value> args) override;

 private:
  PluginObject plugin_{ClassName};
  std::function<void()> onShown_;
};

class TavrinApplovinAds {
 public:
  BannerAdvertisementForAndroid Banner;
  RewardedAdvertisementForAndroid Rewarded;
  InterstitialAdvertisementForAndroid Interstitial;
};

}  // namespace Packages::Tavrin_Android::Runtime::Ads::Applovin
