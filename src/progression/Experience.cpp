#include "progression/Experience.h"

#include "persistence/DataStorage.h"
#include "persistence/StoreKeys.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::BattlePass {

namespace {

struct State {
  int points = -1;  // -1: not loaded yet
  Engine::Event<> updated;
};
Engine::StaticState<State> g_state("Experience");

}  // namespace

int Experience::Points() {
  if (g_state->points < 0) {
    const int stored = DataStorage::DataStorage::Instance().GetInt(Tavrin::StoreKeys::Experience, 0);
    // A negative count cannot come from play; treating it as 0 keeps "-1 = not loaded" unambiguous.
    g_state->points = stored < 0 ? 0 : stored;
  }
  return g_state->points;
}

void Experience::SetPoints(int value) {
  g_state->points = value < 0 ? 0 : value;
  DataStorage::DataStorage::Instance().Save(Tavrin::StoreKeys::Experience, g_state->points);
  g_state->updated.Raise();
}

bool Experience::IsLoaded() { return g_state.Exists() && g_state->points >= 0; }

Engine::Event<>& Experience::Updated() { return g_state->updated; }

}  // namespace Source::Scripts::BattlePass
