/*
 * Keeps the wanted and the applied banner state side by side in one resettable State. Init stores
 * the adapter and starts the polling routine, which calls the adapter when the two flags differ. A
 * wish expressed before Init stays in the flags and is applied on a later pass.
 */
#include "adverts/AdsBannerDisplayer.h"

#include "adverts/Lifetime.h"

#include "framework/RoutineContainer.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Routine.h"

namespace Source::Scripts::Advert {
namespace {

struct State {
  Tavrin::Advert::Adapters::IAdsAdapter* adsAdapter = nullptr;
  bool isDisplayed = false;
  bool isNeedDisplay = false;
  bool isInit = false;
  bool loaded = false;
  Lifetime lifetime;
};
Engine::StaticState<State> g_state("AdsBannerDisplayer");

Engine::Routine Observe(Lifetime::Watcher alive) {
  while (!alive.expired()) {
    // State is looked up only after the lifetime test, because the lifetime is a member of that
    // same State.
    State& s = *g_state;
    if (s.isInit && s.loaded && s.isNeedDisplay != s.isDisplayed) {
      if (s.isNeedDisplay) {
        s.adsAdapter->ShowBanner();
      } else {
        s.adsAdapter->HideBanner();
      }
      s.isDisplayed = s.isNeedDisplay;
    }
    co_await Engine::WaitRealSeconds{AdsBannerDisplayer::ObservationTimeout};
  }
}

}  // namespace

void AdsBannerDisplayer::Init(Tavrin::Advert::Adapters::IAdsAdapter& adapter) {
  State& s = *g_state;
  if (s.isInit) {
    FDebug::LogError(":: [AD banner] is init earlier");
    return;
  }
  // Only the address is kept; ownership stays with the caller.
  s.adsAdapter = &adapter;
  s.isInit = true;
  s.loaded = true;
  RoutineContainer::Start(Observe(s.lifetime.Watch()));
}

void AdsBannerDisplayer::ShowBanner() { g_state->isNeedDisplay = true; }

void AdsBannerDisplayer::HideBanner() {
  State& s = *g_state;
  // Clearing both flags leaves the routine no difference to act on, so it does not hide again.
  s.isDisplayed = false;
  s.isNeedDisplay = false;
  if (s.isInit) s.adsAdapter->HideBanner();
}

bool AdsBannerDisplayer::IsDisplayed() { return g_state->isDisplayed; }
bool AdsBannerDisplayer::IsNeedDisplay() { return g_state->isNeedDisplay; }

}  // namespace Source::Scripts::Advert
