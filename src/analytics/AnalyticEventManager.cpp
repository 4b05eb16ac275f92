/*
 * Holds the current adapter and an optional journal in one shared state, and passes each event to
 * the adapter first and the journal second. Init picks the adapter by store and goes through
 * SetAdapter, which also initialises it, so callers need no Init of their own.
 */
#include "analytics/AnalyticEventManager.h"

#include <utility>

#include "analytics/AnalyticsJournal.h"
#include "analytics/FakeAnalyticAdapter.h"
#include "analytics/JavaAnalyticsAdapter.h"
#include "config/GameSettings.h"
#include "platform/core/ResetRegistry.h"

namespace Tavrin::Analytics {
namespace {

struct State {
  std::shared_ptr<IAnalyticAdapter> adapter;
  std::shared_ptr<AnalyticsJournal> journal;
};
Engine::StaticState<State> g_state("AnalyticEventManager");

bool IsPhoneStore(::Store store) { return store == ::Store::GooglePlay || store == ::Store::IOS; }

}  // namespace

void AnalyticEventManager::Init() {
  std::shared_ptr<IAnalyticAdapter> adapter;
  if (IsPhoneStore(Configs::GameSettings::Instance().Store)) {
    adapter = std::make_shared<JavaAnalyticsAdapter>();
  } else {
    adapter = std::make_shared<FakeAnalyticAdapter>();
  }
  SetAdapter(std::move(adapter));
}

void AnalyticEventManager::SetAdapter(std::shared_ptr<IAnalyticAdapter> adapter) {
  g_state->adapter = std::move(adapter);
  // The adapter is stored before its Init runs, so an event sent from inside Init would already
  // reach it.
  if (g_state->adapter) g_state->adapter->Init();
}

IAnalyticAdapter* AnalyticEventManager::Adapter() { return g_state->adapter.get(); }

void AnalyticEventManager::SetJournal(std::shared_ptr<AnalyticsJournal> journal) {
  g_state->journal = std::move(journal);
}

void AnalyticEventManager::SendEvent(std::string_view name) {
  State& state = *g_state;
  // Leaving here skips the journal too, so it lists only events that were handed to an adapter.
  if (!state.adapter) return;
  state.adapter->SendEvent(name);
  if (state.journal) state.journal->Record(name, nullptr);
}

void AnalyticEventManager::SendEvent(std::string_view name, const EventParameters& values) {
  State& state = *g_state;
  if (!state.adapter) return;
  state.adapter->SendEvent(name, values);
  if (state.journal) state.journal->Record(name, &values);
}

}  // namespace Tavrin::Analytics
