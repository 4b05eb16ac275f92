#pragma once
// The game's one door to analytics: one static call per named event, each building the event's
// name and its parameters as text and handing them to the adapter the start-up chose by store.
// Before that, events are dropped silently; nothing is queued, stored or retried, and no event
// changes game state.
#include <memory>
#include <string_view>

#include "analytics/AnalyticParameters.h"
#include "analytics/IAnalyticAdapter.h"

namespace Tavrin::Analytics {

class AnalyticsJournal;

class AnalyticEventManager {
 public:
  // Chooses the adapter by the build's store (the phone stores' bridge, otherwise the inactive
  // one) and initialises it. Run once by the analytics start-up step.
  static void Init();
  // Installs `adapter` (initialised here) instead of the store's choice; null drops events again.
  static void SetAdapter(std::shared_ptr<IAnalyticAdapter> adapter);
  static IAnalyticAdapter* Adapter();
  // Desktop builds keep a line per sent event for developers; null stops it.
  static void SetJournal(std::shared_ptr<AnalyticsJournal> journal);

  static void SendEvent(std::string_view name);
  static void SendEvent(std::string_view name, const EventParameters& values);

  // "StartBattle": Mode, Mission, Difficulty (the valiant flag), Map, Count; from ten finished
  // battles on also "StartBattle_<count>" with Mode alone.
  template <Engine::NamedEnum Mode>
  static void Send_StartBattle(Mode mode, int mission, bool isValiantMode, std::string_view map, int count) {
    SendEvent("StartBattle", {{"Mode", ParameterText(mode)},
                              {"Mission", ParameterText(mission)},
                              {"Difficulty", ParameterText(isValiantMode)},
                              {"Map", ParameterText(map)},
                              {"Count", ParameterText(count)}});
    if (count >= 10) SendEvent(Engine::Format("StartBattle_{0}", count), {{"Mode", ParameterText(mode)}});
  }
  template <Engine::NamedEnum TaskType>
  static void Send_DailyTaskComplete(TaskType type) {
    SendEvent("DailyTaskComplete", {{"TaskType", ParameterText(type)}});
  }
  template <Engine::NamedEnum TaskType, Engine::NamedEnum ItemKind>
  static void Send_DailyTaskReward(TaskType type, ItemKind itemType) {
    SendEvent("DailyTaskReward", {{"TaskType", ParameterText(type)}, {"ItemType", ParameterText(itemType)}});
  }
  static void Send_BattlePassBoost() { SendEvent("BattlePassBoost"); }
  template <Engine::NamedEnum ItemKind>
  static void Send_BattlePassReward(int season, ItemKind rewardType, int stage) {
    SendEvent("BattlePassReward", {{"Season", ParameterText(season)},
                                   {"RewardType", ParameterText(rewardType)},
                                   {"Stage", ParameterText(stage)}});
  }
  // Day: the index in the reward calendar, from 0.
  static void Send_GetDailyReward(int dayIndex) { SendEvent("GetDailyReward", {{"Day", ParameterText(dayIndex)}}); }
  static void Send_GetAdsCoins() { SendEvent("GetAdsCoins"); }
  static void Send_GetAdsArmor() { SendEvent("GetAdsArmor"); }
  static void Send_GetAdsMGL() { SendEvent("GetAdsMGL"); }
  static void Send_GetAdsWeaponComponents(int id) { SendWeaponEvent("GetAdsWeaponComponents", id); }
  static void Send_BuyWeapon(int id) { SendWeaponEvent("BuyWeapon", id); }
  static void Send_UpgradeWeapon(int id) { SendWeaponEvent("UpgradeWeapon", id); }
  static void Send_DonateToWeapon(int id) { SendWeaponEvent("DonateToWeapon", id); }
  static void Send_OurGamesOpen() { SendEvent("OurGamesOpen"); }
  static void Send_NewsClick() { SendEvent("NewsClick"); }
  // The offerwall's names are spelled as the analytics service knows them.
  static void Send_OfferWallOpen() { SendEvent("oferwall_open"); }
  static void Send_OfferWallClose() { SendEvent("oferwal_close"); }
  static void Send_OfferWallReward(int amount) {
    SendEvent("oferwall_reward", {{"rewardAmount", ParameterText(amount)}});
  }

 private:
  static void SendWeaponEvent(std::string_view name, int id) { SendEvent(name, {{"Id", ParameterText(id)}}); }
};

}  // namespace Tavrin::Analytics
