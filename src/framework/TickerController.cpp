/*
 * Keeps one process-wide reference to the ticker, set by `Adopt` at start-up or filled by
 * `Instance` on first need. Both read and write the same `g_ticker` state.
 */
#include "framework/TickerController.h"

#include "platform/core/FDebug.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetRegistry.h"

namespace Tavrin::Utils {
namespace {

struct TickerState {
  Engine::Ref<TickerController> ticker;
};

Engine::StaticState<TickerState> g_ticker("TickerController");

}  // namespace

void TickerController::Adopt(TickerController* ticker) {
  // Adopting null clears the reference, so the next `Instance` call creates a ticker.
  g_ticker->ticker = ticker;
  if (ticker) ticker->gameObject().DontDestroyOnLoad();
}

TickerController& TickerController::Instance() {
  auto& ref = g_ticker->ticker;
  if (!ref) {
    FDebug::LogWarning("[TickerController] no ticker was found at start; creating one");
    ref = &Engine::GameObject::Create("Ticker").AddComponent<TickerController>();
  }
  return *ref;
}

}  // namespace Tavrin::Utils
