#pragma once
// The coin balance: one stored number, read on first use and held afterwards. Every change is
// saved (and flushed) at once and announced with the change in coins.
#include <functional>

#include "platform/core/Event.h"

namespace Source::Scripts::Inventory {

class Currency {
 public:
  // The held balance. The first read loads the stored balance, or the catalogue's start coins for a
  // new player, and saves it; loading is announced as a change of 0 coins, since nothing was earned.
  static int Balance();
  // Stores and saves the balance and raises Updated(new - previous).
  static void SetBalance(int value);
  // Adds `value` (the balance saturates instead of overflowing).
  static void AddCurrency(int value);
  // Takes `value` away when the balance covers it; otherwise nothing happens.
  static void RemoveCurrency(int value);
  // True once the balance was read or set in this run.
  static bool IsLoaded();

  // Change in coins of every balance change, after it was saved.
  static Engine::Event<int>& Updated();

  // Shows a rewarded advert and calls `successCallback` when it was watched. The advert service
  // installs how adverts are shown; until then nothing is shown and the failure is logged.
  static void TryAddCurrencyForAds(std::function<void()> successCallback);
  using RewardedAdvertShower = std::function<void(std::function<void()> onWatched)>;
  static void SetRewardedAdvertShower(RewardedAdvertShower shower);
  // Whether an advert service installed its shower (the menus offer advert buttons only then).
  static bool IsRewardedAdvertServiceInstalled();
};

}  // namespace Source::Scripts::Inventory
