#pragma once
// Proof that the catalogue content holds together: the rules a file can break without being
// malformed (references between assets, complete tier tables, rewards that grant something).
// Every function returns the problems found, each naming the asset and the field; empty is sound.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BattlePassItems.h"
#include "catalogue/BotTiers.h"
#include "catalogue/DailyTasksData.h"
#include "catalogue/GameData.h"
#include "catalogue/GameTexts.h"
#include "catalogue/WeaponData.h"
#include "platform/core/Resources.h"

namespace Catalogue {

// Mission progress is stored for this many maps (map indexes 0..3).
inline constexpr int MapCount = 4;
// The daily-reward calendar has one reward per day of a week.
inline constexpr int DailyRewardDays = 7;
// Bots of a free-for-all battle (room capacity 10 minus the player) should get different names.
inline constexpr int MinimumDistinctBotNames = 9;

// How a problem names an entry of a list: "GameData.dailyRewards[3]".
inline std::string EntryPath(const std::string& list, std::size_t index) { return list + "[" + std::to_string(index) + "]"; }

struct CatalogueSet {
  const zn_GameData& gameData;
  const WeaponData& weapons;
  const Source::Scripts::BattlePass::BattlePassItems& battlePass;
  const DailyTasks::DailyTasksData& dailyTasks;
  const GameTexts& texts;
};

std::vector<std::string> CheckWeapons(const WeaponData& weapons);
// `where` names the reward in the problem ("GameData.dailyRewards[3]").
std::vector<std::string> CheckReward(const RewardItem& reward, const WeaponData& weapons, const std::string& where);
std::vector<std::string> CheckBotTiers(const Source::Scripts::AI::BotTiersContainer& tiers, const WeaponData& weapons);
std::vector<std::string> CheckGameData(const zn_GameData& data, const WeaponData& weapons);
std::vector<std::string> CheckBattlePass(const Source::Scripts::BattlePass::BattlePassItems& items, const WeaponData& weapons);
std::vector<std::string> CheckDailyTasks(const DailyTasks::DailyTasksData& tasks, const WeaponData& weapons);
std::vector<std::string> CheckGameTexts(const GameTexts& texts);
// Rewards that would raise the bots' tier before the player could have reached it, and calendar
// days that give nothing from the second week on.
std::vector<std::string> CheckRewardPacing(const CatalogueSet& set);
std::vector<std::string> CheckCatalogue(const CatalogueSet& set);

// A mission spawn point of tier `tierNumber` and `type`: a problem when the tier it is served in the
// normal or the valiant variant (number + increment) has no record of that type. For the map checks.
std::optional<std::string> CheckTierReachable(const Source::Scripts::AI::BotTiersContainer& tiers, int valiantIncrement,
                                              int tierNumber, Source::Scripts::AI::BotTierType type);

// Reads a shipped asset afresh with the game's own reader (Resources::Read); false (and the fault
// added, naming the asset) when it is missing, malformed or refused by `T::FromJson`.
template <class T>
bool ReadShipped(std::string_view name, T& out, std::vector<std::string>& problems) {
  std::string error;
  if (Engine::Resources::Read(name, out, error)) return true;
  problems.push_back(std::string(name) + ": " + error);
  return false;
}

// Reads the shipped assets afresh from the content folder (load faults become problems) and runs
// every check above on them.
std::vector<std::string> CheckShippedCatalogue();

}  // namespace Catalogue
