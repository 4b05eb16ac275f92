/*
 * Bridges the advert calls to Java plug-in objects that are created on demand. A show stores its
 * callbacks and passes itself as the listener; the plug-in then answers by method name through
 * Invoke, which runs the matching callback and forgets it. If the object does not exist yet, the
 * show creates it for later use and answers at once.
 */
#include "adverts/TavrinApplovinAds.h"

#include <array>
#include <utility>

namespace Packages::Tavrin_Android::Runtime::Ads::Applovin {
namespace {

// Runs and forgets a bound callback: the plug-in's callback of one show runs at most once.
void RunOnce(std::function<void()>& callback) {
  // Emptied before the call, so that a callback which starts another show does not have its newly
  // stored callback wiped afterwards.
  std::function<void()> once = std::move(callback);
  callback = nullptr;
  if (once) once();
}

}  // namespace

// A missing Java runtime is not remembered as a failure: the next call tries again.
bool PluginObject::Ensure() {
  if (object_) return true;
  if (Engine::Java::JavaRuntime* runtime = Engine::Java::Runtime()) object_ = runtime->NewObject(className_);
  return object_ != nullptr;
}

Engine::Java::Value PluginObject::Call(std::string_view method, std::span<const Engine::Java::Value> args) {
  if (!Ensure()) return {};
  return object_->Call(method, args);
}

// Asking for readiness does not create the object; one that does not exist is simply not ready.
bool PluginObject::IsReady() { return Exists() && Engine::Java::IsTrue(object_->Call("isReady", {})); }

void BannerAdvertisementForAndroid::ShowBannerHorizontal() { plugin_.Call("showBannerHorizontal"); }

void BannerAdvertisementForAndroid::HideBannerAdvertisement() { plugin_.Call("hideAd"); }

void RewardedAdvertisementForAndroid::Show(std::function<void()> onRewarded, std::function<void()> onFailed) {
  // The callbacks of an earlier show are dropped first: only this show can pay.
  onRewarded_ = std::move(onRewarded);
  onFailed_ = std::move(onFailed);
  if (!plugin_.Exists()) {
    plugin_.Ensure();
    // The reward is dropped before the failure runs, so this request can no longer pay.
    onRewarded_ = nullptr;
    RunOnce(onFailed_);
    return;
  }
  // The listener is this object's own address, so it must stay in place while the plug-in may
  // still answer.
  const std::array<Engine::Java::Value, 1> listener{static_cast<Engine::Java::JavaListener*>(this)};
  plugin_.Call("showAd", listener);
}

void RewardedAdvertisementForAndroid::Invoke(std::string_view method, std::span<const Engine::Java::Value>) {
  if (method == "onRewarded") {
    // Whichever answer comes first clears the opposite callback, so a failure reported after a
    // reward runs nothing. Other method names are ignored.
    onFailed_ = nullptr;
    RunOnce(onRewarded_);
  } else if (method == "onFailedShow") {
    onRewarded_ = nullptr;
    RunOnce(onFailed_);
  }
}

void InterstitialAdvertisementForAndroid::Show(std::function<void()> onShown) {
  onShown_ = std::move(onShown);
  if (!plugin_.Exists()) {
    plugin_.Ensure();
    // The callback runs even though nothing was shown, so that the game can go on.
    RunOnce(onShown_);
    return;
  }
  const std::array<Engine::Java::Value, 1> listener{static_cast<Engine::Java::JavaListener*>(this)};
  plugin_.Call("showAd", listener);
}

void InterstitialAdvertisementForAndroid::Invoke(std::string_view method, std::span<const Engine::Java::Value>) {
  if (method == "onSuccessfulShow") RunOnce(onShown_);
}

}  // namespace Packages::Tavrin_Android::Runtime::Ads::Applovin
