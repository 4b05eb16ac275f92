// Rewards must not make the game harder before the player could have earned it. Free-for-all and
// team-fight bots take the highest tier among all the player's weapon records, owned or not, and a
// parts reward opens a record at the weapon's first tier. So a reward naming a weapon whose first
// tier is above the lowest raises the bots at once, whatever the player carries.
#include <algorithm>
#include <map>

#include "catalogue/CatalogueCheck.h"

namespace Catalogue {
namespace {

constexpr int kLowestTier = 1;

// The first tier of the weapon a reward opens a record of; the lowest tier for rewards of no weapon.
int RecordTier(const RewardItem& reward, const WeaponData& weapons) {
  if (reward.type != ItemType::WeaponPart && reward.type != ItemType::Weapon) return kLowestTier;
  if (reward.id < 0 || reward.id >= static_cast<int>(weapons.allWeapons.size())) return kLowestTier;  // reported elsewhere
  return weapons.allWeapons[static_cast<std::size_t>(reward.id)].defaultTierNumber;
}

// Parts that lift `weapon` from its first tier to `tier`; -1 when its levels never get there.
int PartsToReach(const zn_GunInfo& weapon, int tier) {
  const int levels = tier - weapon.defaultTierNumber;
  if (levels <= 0) return 0;
  if (levels >= static_cast<int>(weapon.upgrades.size())) return -1;
  int parts = 0;
  for (int i = 1; i <= levels; ++i) parts += weapon.upgrades[static_cast<std::size_t>(i)].partsForUpgradeCount;
  return parts;
}

// Rewards that may come on any day (the calendar from its first day, every daily task) name
// weapons of the lowest tier only.
void CheckAnyDayReward(const RewardItem& reward, const WeaponData& weapons, const std::string& at,
                       std::vector<std::string>& problems) {
  const int tier = RecordTier(reward, weapons);
  if (tier > kLowestTier) {
    problems.push_back(at + ": weapon " + std::to_string(reward.id) + " starts at tier " + std::to_string(tier) +
                       " and would raise the bots' tier on whichever day it comes; rewards of any day name tier-" +
                       std::to_string(kLowestTier) + " weapons only");
  }
}

// A season may name a weapon of first tier T only once its earlier levels (both tracks are open to
// every player) have given the parts that lift one start weapon to tier T.
void CheckSeasonPacing(const std::vector<Source::Scripts::BattlePass::BattlePassItem>& levels, const std::string& season,
                       const zn_GameData& game, const WeaponData& weapons, std::vector<std::string>& problems) {
  std::map<int, int> startParts;  // start weapon id -> parts given so far this season
  for (int id : game.StartWeapons) startParts[id] = 0;
  auto reachable = [&](int tier) {
    return std::any_of(startParts.begin(), startParts.end(), [&](const auto& entry) {
      if (entry.first < 0 || entry.first >= static_cast<int>(weapons.allWeapons.size())) return false;
      const int needed = PartsToReach(weapons.allWeapons[static_cast<std::size_t>(entry.first)], tier);
      return needed >= 0 && entry.second >= needed;
    });
  };
  for (std::size_t i = 0; i < levels.size(); ++i) {
    for (const auto& [track, reward] : {std::pair{".common", &levels[i].common}, std::pair{".premium", &levels[i].premium}}) {
      const int tier = RecordTier(*reward, weapons);
      if (tier > kLowestTier && !reachable(tier)) {
        problems.push_back(EntryPath(season, i) + track + ": weapon " + std::to_string(reward->id) + " starts at tier " +
                           std::to_string(tier) + ", but the levels before it do not give the parts to lift a start "
                           "weapon to tier " + std::to_string(tier) + "; it would raise the bots' tier too early");
      }
    }
    for (const RewardItem* reward : {&levels[i].common, &levels[i].premium}) {
      if (reward->type == ItemType::WeaponPart && startParts.contains(reward->id)) startParts[reward->id] += reward->count;
    }
  }
}

}  // namespace

std::vector<std::string> CheckRewardPacing(const CatalogueSet& set) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < set.gameData.dailyRewards.size(); ++i) {
    const RewardItem& reward = set.gameData.dailyRewards[i];
    const std::string at = EntryPath("GameData.dailyRewards", i);
    // The calendar starts again after its seventh day; a weapon is granted once.
    if (reward.type == ItemType::Weapon) {
      problems.push_back(at + ": a weapon gives nothing once owned, and the calendar repeats every week");
    }
    CheckAnyDayReward(reward, set.weapons, at, problems);
  }
  for (std::size_t i = 0; i < set.dailyTasks.allTasks.size(); ++i) {
    CheckAnyDayReward(set.dailyTasks.allTasks[i].reward, set.weapons, EntryPath("DailyTasksData.allTasks", i) + ".reward", problems);
  }
  for (std::size_t s = 0; s < set.battlePass._seasons.size(); ++s) {
    CheckSeasonPacing(set.battlePass._seasons[s].items, EntryPath("BattlePassItems._seasons", s) + ".items", set.gameData,
                      set.weapons, problems);
  }
  return problems;
}

}  // namespace Catalogue
