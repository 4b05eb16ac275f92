/*
 * Holds the coin balance in one shared state and funnels each load and change through Store, which
 * updates memory, storage and listeners in that order. Setting, adding and removing coins all read
 * Balance() first, so whichever comes first in a run triggers the load. Adverts stay separate: the
 * installed shower gets the caller's callback, and no coins are added here.
 */
#include "inventory/Currency.h"

#include <climits>
#include <exception>
#include <stdexcept>

#include "catalogue/GameData.h"
#include "persistence/DataStorage.h"
#include "persistence/StoreKeys.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::Inventory {

namespace {

struct State {
  int balance = -1;  // -1: not loaded yet
  Engine::Event<int> updated;
  Currency::RewardedAdvertShower advertShower;
};
Engine::StaticState<State> g_state("Currency");

// The new balance is in place before the event, so a listener that calls Balance() reads it and
// starts no second load.
void Store(int value, int delta) {
  g_state->balance = value;
  DataStorage::DataStorage::Instance().Save(Tavrin::StoreKeys::Coins, value);
  g_state->updated.Raise(delta);
}

}  // namespace

int Currency::Balance() {
  if (g_state->balance < 0) {
    // Without the game data a new player still starts with the default coins: the first read saves
    // the balance for good.
    const int start = zn_GameData::InstanceOrDefaults().StartCoinsValue;
    int stored = DataStorage::DataStorage::Instance().GetInt(Tavrin::StoreKeys::Coins, start);
    if (stored < 0) {
      FDebug::LogError("[Currency::Balance] stored balance {0} is negative; using 0", stored);
      stored = 0;
    }
    Store(stored, 0);
  }
  return g_state->balance;
}

void Currency::SetBalance(int value) {
  if (value < 0) {
    FDebug::LogError("[Currency::SetBalance] a balance of {0} coins is not possible; using 0", value);
    value = 0;
  }
  // Reading first may load and raise 0; then going from 100 to 70 raises -30.
  const int previous = Balance();
  Store(value, value - previous);
}

void Currency::AddCurrency(int value) {
  // Widened before adding, as int could overflow; 30 coins plus -50 ends at 0.
  const long long sum = static_cast<long long>(Balance()) + value;
  SetBalance(static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : sum)));
}

void Currency::RemoveCurrency(int value) {
  if (Balance() >= value) SetBalance(Balance() - value);
}

bool Currency::IsLoaded() { return g_state.Exists() && g_state->balance >= 0; }

Engine::Event<int>& Currency::Updated() { return g_state->updated; }

void Currency::SetRewardedAdvertShower(RewardedAdvertShower shower) { g_state->advertShower = std::move(shower); }

bool Currency::IsRewardedAdvertServiceInstalled() { return static_cast<bool>(g_state->advertShower); }

// A missing service and a shower's std::exception end in the same log line, without reaching the
// caller.
void Currency::TryAddCurrencyForAds(std::function<void()> successCallback) {
  try {
    if (!g_state->advertShower) throw std::runtime_error("no rewarded advert service");
    g_state->advertShower(std::move(successCallback));
  } catch (const std::exception& e) {
    FDebug::LogError("ShowRewardedAdsThread: {0}", e.what());
  }
}

}  // namespace Source::Scripts::Inventory
