/*
 * Cross-checks the loaded catalogue assets against each other and collects the problems as text
 * instead of stopping at the first one. The shipped assets are read into local objects, and if all
 * of them load, the combined check runs the check of each asset and joins the lists. Weapons are
 * the common reference: rewards, start weapons and bot tiers name them by id, and an id is used
 * directly as a position in the weapon list. For that reason an id is tested for range before it
 * is used as an index.
 */
#include "catalogue/CatalogueCheck.h"

#include <map>
#include <set>

#include "platform/core/Resources.h"

namespace Catalogue {
namespace {

using Source::Scripts::AI::BotTier;
using Source::Scripts::AI::BotTiersContainer;
using Source::Scripts::AI::BotTierType;
using Source::Scripts::BattlePass::BattlePassItems;

// `more` is taken by value so that its strings can be moved into the target list instead of
// copied; callers pass the temporary result of another check.
void Append(std::vector<std::string>& to, std::vector<std::string> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}


// True when `id` can index allWeapons. The negative test comes first and the size is cast to int,
// so the comparison stays signed. Callers rely on this before they index the list.
bool HasWeapon(const WeaponData& weapons, int id) { return id >= 0 && id < static_cast<int>(weapons.allWeapons.size()); }

// The weapon kinds a bot of each tier type may carry.
bool FitsTierType(GunType gun, BotTierType type) {
  switch (type) {
    case BotTierType::AssaultOne:
    case BotTierType::AssaultTwo: return gun == GunType::Machinegun || gun == GunType::Burst || gun == GunType::Pistol;
    case BotTierType::ShotgunOne: return gun == GunType::Shotgun;
    case BotTierType::SniperOne: return gun == GunType::Sniper;
  }
  // Reached for a type value outside the four enumerators, which then fits no weapon. Grenade,
  // Knife and Launcher weapons are refused by each of the cases above.
  return false;
}

// Checks the upgrade levels of one weapon; `at` is the weapon's path and starts each message.
void CheckLevels(const zn_GunInfo& w, const std::string& at, std::vector<std::string>& problems) {
  if (w.upgrades.empty()) {
    problems.push_back(at + ".upgrades: a weapon needs at least one level");
    // The rules below judge or compare levels, so a weapon without any stops here.
    return;
  }
  // The arsenal offers parts and upgrades for every weapon it lists.
  if (w.slot != GunSlot::None && !w.IsUpgradeable()) {
    problems.push_back(at + ".upgrades: an arsenal weapon needs at least two levels");
  }
  // Starts at 1 because the first level has no predecessor and its parts cost is not checked.
  for (std::size_t i = 1; i < w.upgrades.size(); ++i) {
    const auto& level = w.upgrades[i];
    const std::string lv = EntryPath(at + ".upgrades", i);
    if (level.partsForUpgradeCount <= 0) problems.push_back(lv + ".partsForUpgradeCount: a level after the first must cost parts");
    // Each level is compared with the one just before it, and equal damage passes. Damages 10, 12,
    // 11 give one problem, for index 2, although 11 is above the first level.
    if (level.Damage < w.upgrades[i - 1].Damage) problems.push_back(lv + ".Damage: an upgrade must not lower the damage");
  }
}

}  // namespace

std::vector<std::string> CheckWeapons(const WeaponData& weapons) {
  std::vector<std::string> problems;
  const auto& list = weapons.allWeapons;
  // With no weapons at all, one message replaces the missing-special-weapon problem that would
  // follow.
  if (list.empty()) return {"WeaponData.allWeapons: the catalogue has no weapons"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const zn_GunInfo& w = list[i];
    const std::string at = EntryPath("WeaponData.allWeapons", i);
    // Other assets refer to weapons by id and the lookups here use that id as an index, so a
    // weapon out of place would make a reference point to a different weapon.
    if (w.id != static_cast<int>(i)) problems.push_back(at + ".id: " + std::to_string(w.id) + " is not its position");
    if (w.Name != "Weapon_" + std::to_string(i)) problems.push_back(at + ".Name: '" + w.Name + "' is not 'Weapon_" + std::to_string(i) + "'");
    if (w.defaultTierNumber < 1) problems.push_back(at + ".defaultTierNumber: tiers start at 1");
    if (w.Type == GunType::Shotgun && w.BulletsPerShot < 2) problems.push_back(at + ".BulletsPerShot: a shotgun fires several pellets");
    // The special weapon is recognised by its position, not by its id field, so the slot rule is
    // waived for the right entry even when that field is wrong.
    const bool special = static_cast<int>(i) == WeaponData::SpecialWeaponId;
    if (!special && w.slot == GunSlot::None) problems.push_back(at + ".slot: every weapon but the grenade launcher goes in Primary or Secondary");
    CheckLevels(w, at, problems);
  }
  // The range test must come before the special weapon is read, since a short list has no entry at
  // that index.
  if (!HasWeapon(weapons, WeaponData::SpecialWeaponId)) {
    problems.push_back("WeaponData.allWeapons: there is no special weapon " + std::to_string(WeaponData::SpecialWeaponId));
  } else {
    const zn_GunInfo& special = list[WeaponData::SpecialWeaponId];
    const std::string at = EntryPath("WeaponData.allWeapons", WeaponData::SpecialWeaponId);
    if (special.Type != GunType::Launcher) problems.push_back(at + ".Type: the special weapon is the grenade launcher (Launcher)");
    if (special.slot != GunSlot::None) problems.push_back(at + ".slot: the grenade launcher is not equipped from the arsenal (None)");
  }
  return problems;
}

// Judges one reward by its kind: weapon kinds need a weapon that exists and has a slot, and
// countable kinds need a count of at least 1. The count of a Weapon reward is not checked.
std::vector<std::string> CheckReward(const RewardItem& reward, const WeaponData& weapons, const std::string& where) {
  std::vector<std::string> problems;
  switch (reward.type) {
    case ItemType::WeaponPart:
    case ItemType::Weapon: {
      if (!HasWeapon(weapons, reward.id)) {
        problems.push_back(where + ".id: no weapon " + std::to_string(reward.id));
        // Leaves the switch, because the checks below read the weapon's entry.
        break;
      }
      const zn_GunInfo& w = weapons.allWeapons[static_cast<std::size_t>(reward.id)];
      if (w.slot == GunSlot::None) problems.push_back(where + ".id: weapon " + std::to_string(reward.id) + " cannot be owned from the arsenal");
      // Parts only make sense for a weapon that can be upgraded, whereas a whole weapon may have a
      // single level.
      if (reward.type == ItemType::WeaponPart && !w.IsUpgradeable()) {
        problems.push_back(where + ".id: parts of weapon " + std::to_string(reward.id) + ", which has a single level");
      }
      if (reward.type == ItemType::WeaponPart && reward.count < 1) problems.push_back(where + ".count: a parts reward gives at least 1");
      break;
    }
    case ItemType::Coins:
    case ItemType::Armor:
    case ItemType::Grenade:
      if (reward.count < 1) problems.push_back(where + ".count: the reward gives nothing");
      break;
    case ItemType::MGL:
      // Reported whatever its count is, so content has to use the Grenade kind for launcher
      // charges.
      problems.push_back(where + ".type: MGL rewards reach no stock; grant launcher charges as Grenade");
      break;
  }
  return problems;
}

std::vector<std::string> CheckBotTiers(const BotTiersContainer& tiers, const WeaponData& weapons) {
  const std::string at = "GameData.BotTiersContainer.Tiers";
  if (tiers.Tiers.empty()) return {at + ": there are no bot tiers"};
  std::vector<std::string> problems;
  // Maps each level and type to the index of the first entry that has it. The loop below fills it,
  // and the completeness check afterwards reads it.
  std::map<std::pair<int, BotTierType>, std::size_t> seen;
  for (std::size_t i = 0; i < tiers.Tiers.size(); ++i) {
    const BotTier& t = tiers.Tiers[i];
    const std::string here = EntryPath(at, i);
    // emplace keeps the existing entry when the key is already there, so `seen` still holds the
    // earlier index for the message. If entries 2 and 7 share number and type, entry 7 is reported
    // as repeating entry 2, which is also the one GetTierData returns.
    if (!seen.emplace(std::pair{t.Number, t.Type}, i).second) {
      problems.push_back(here + ": repeats tier " + std::to_string(t.Number) + " " + std::string(Engine::EnumName(t.Type)) +
                         " of entry " + std::to_string(seen[{t.Number, t.Type}]) + " and is never used");
    }
    // The weapon type is read in the else branch alone, so an id out of range is never used as an
    // index.
    if (!HasWeapon(weapons, t.WeaponId)) {
      problems.push_back(here + ".WeaponId: no weapon " + std::to_string(t.WeaponId));
    } else if (!FitsTierType(weapons.allWeapons[static_cast<std::size_t>(t.WeaponId)].Type, t.Type)) {
      problems.push_back(here + ".WeaponId: weapon " + std::to_string(t.WeaponId) + " does not suit a " +
                         std::string(Engine::EnumName(t.Type)) + " bot");
    }
    if (t.Health <= 0) problems.push_back(here + ".Health: a bot needs health");
    if (t.Bullets < 1) problems.push_back(here + ".Bullets: a bot needs a magazine");
  }
  // Any spawn point may name any type, and numbers (raised by the valiant step or not) are clamped
  // into 0..MaxTier: so every level in that range must carry every type.
  for (int n = 0; n <= tiers.MaxTier(); ++n) {
    for (int k = 0; k < Source::Scripts::AI::BotTierTypeCount; ++k) {
      // The cast relies on the enumerators running from 0 to BotTierTypeCount - 1 without gaps; a
      // new type has to raise that count to be checked here.
      const auto type = static_cast<BotTierType>(k);
      // One problem is added per missing pair. Levels 0..2 with four types need 12 different
      // pairs, so 11 of them leave one problem.
      if (!seen.contains({n, type})) {
        problems.push_back(at + ": tier " + std::to_string(n) + " has no " + std::string(Engine::EnumName(type)) + " record");
      }
    }
  }
  return problems;
}

std::optional<std::string> CheckTierReachable(const BotTiersContainer& tiers, int valiantIncrement, int tierNumber,
                                              BotTierType type) {
  // Tries the normal number, then the raised one, and returns at the first that has no record. The
  // lookup clamps, so with levels 0..3, number 3 and increment 2 the second try asks for 5 and is
  // served 3; the message gives both numbers.
  for (int number : {tierNumber, tierNumber + valiantIncrement}) {
    if (!tiers.GetTierData(number, type)) {
      return "tier " + std::to_string(number) + " (served as " + std::to_string(tiers.GetValidNumber(number)) + ") has no " +
             std::string(Engine::EnumName(type)) + " record";
    }
  }
  return std::nullopt;
}

// Checks the game data on its own and against the weapons, and includes the bot tier check. A
// wrong list length does not end the check: the entries that are present are still examined.
std::vector<std::string> CheckGameData(const zn_GameData& data, const WeaponData& weapons) {
  std::vector<std::string> problems;
  if (static_cast<int>(data.AllScenes.size()) != MapCount) {
    problems.push_back("GameData.AllScenes: " + std::to_string(data.AllScenes.size()) + " maps, the game keeps progress for " +
                       std::to_string(MapCount));
  }
  std::set<std::string> scenes;
  for (std::size_t i = 0; i < data.AllScenes.size(); ++i) {
    const std::string& name = data.AllScenes[i].RealSceneName;
    // An empty name is kept out of the set, so several empty names are reported as empty and not
    // as duplicates.
    if (name.empty()) problems.push_back(EntryPath("GameData.AllScenes", i) + ".RealSceneName: empty");
    else if (!scenes.insert(name).second) problems.push_back(EntryPath("GameData.AllScenes", i) + ".RealSceneName: '" + name + "' is used twice");
  }
  if (data.MissionsData.empty()) problems.push_back("GameData.MissionsData: there are no missions");
  for (std::size_t i = 0; i < data.MissionsData.size(); ++i) {
    if (data.MissionsData[i].Duration <= 0) problems.push_back(EntryPath("GameData.MissionsData", i) + ".Duration: must be positive");
  }
  if (static_cast<int>(data.dailyRewards.size()) != DailyRewardDays) {
    problems.push_back("GameData.dailyRewards: " + std::to_string(data.dailyRewards.size()) + " days, the calendar has " +
                       std::to_string(DailyRewardDays));
  }
  for (std::size_t i = 0; i < data.dailyRewards.size(); ++i) {
    Append(problems, CheckReward(data.dailyRewards[i], weapons, EntryPath("GameData.dailyRewards", i)));
  }
  // Collects the slots that the valid start weapons fill. An unknown id adds no slot, so a single
  // wrong id can cause two problems: the bad reference and the slot left uncovered.
  std::set<GunSlot> startSlots;
  for (std::size_t i = 0; i < data.StartWeapons.size(); ++i) {
    const int id = data.StartWeapons[i];
    if (!HasWeapon(weapons, id)) {
      problems.push_back(EntryPath("GameData.StartWeapons", i) + ": no weapon " + std::to_string(id));
    } else {
      startSlots.insert(weapons.allWeapons[static_cast<std::size_t>(id)].slot);
    }
  }
  for (GunSlot slot : {GunSlot::Primary, GunSlot::Secondary}) {
    if (!startSlots.contains(slot)) {
      problems.push_back("GameData.StartWeapons: no start weapon for the " + std::string(Engine::EnumName(slot)) + " slot");
    }
  }
  for (GameMode mode : {GameMode::FFA, GameMode::TDM}) {
    const GameModesEnabled* m = data.FindGameMode(mode);
    // The null test must stay first, since a mode without an entry gives no object whose goals
    // could be read.
    if (!m || m->GameGoalsOptions.empty()) {
      problems.push_back("GameData.gameModes: " + std::string(Engine::EnumName(mode)) + " needs an entry with a goal");
    }
  }
  if (data.BotAllyPrefab.empty()) problems.push_back("GameData.BotAllyPrefab: empty");
  if (data.BotEnemyPrefab.empty()) problems.push_back("GameData.BotEnemyPrefab: empty");
  if (data.ValiantModeBotTierIncrement < 0) problems.push_back("GameData.ValiantModeBotTierIncrement: must not be negative");
  Append(problems, CheckBotTiers(data.BotTiersContainer, weapons));
  return problems;
}

std::vector<std::string> CheckBattlePass(const BattlePassItems& items, const WeaponData& weapons) {
  std::vector<std::string> problems;
  // A new season deletes the marks of the season two before it, which must not be itself.
  if (items.SeasonsCount() < 3) {
    // In a cycle of two seasons, going back two steps lands on the same season; three is the
    // smallest count where it lands on another.
    problems.push_back("BattlePassItems._seasons: " + std::to_string(items.SeasonsCount()) + " seasons, the cycle needs at least 3");
  }
  for (std::size_t s = 0; s < items._seasons.size(); ++s) {
    const std::string season = EntryPath("BattlePassItems._seasons", s) + ".items";
    const auto& levels = items._seasons[s].items;
    if (levels.empty()) problems.push_back(season + ": a season needs at least one level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i].exp <= 0) problems.push_back(EntryPath(season, i) + ".exp: must be positive");
      // Both rewards of a level go through the same check, and the path suffix tells them apart in
      // the messages.
      Append(problems, CheckReward(levels[i].common, weapons, EntryPath(season, i) + ".common"));
      Append(problems, CheckReward(levels[i].premium, weapons, EntryPath(season, i) + ".premium"));
    }
  }
  return problems;
}

// Checks each task template and its reward, then whether the templates offer enough variety for a
// draw.
std::vector<std::string> CheckDailyTasks(const DailyTasks::DailyTasksData& tasks, const WeaponData& weapons) {
  std::vector<std::string> problems;
  std::set<DailyTasks::DailyTaskType> kinds;
  for (std::size_t i = 0; i < tasks.allTasks.size(); ++i) {
    const auto& task = tasks.allTasks[i];
    const std::string at = EntryPath("DailyTasksData.allTasks", i);
    if (task.id != static_cast<int>(i)) problems.push_back(at + ".id: " + std::to_string(task.id) + " is not its position");
    if (task.maxProgress < 1) problems.push_back(at + ".maxProgress: must be at least 1");
    Append(problems, CheckReward(task.reward, weapons, at + ".reward"));
    // A set counts each kind once: five templates of two kinds give a size of 2, which is too few
    // for three different tasks.
    kinds.insert(task.type);
  }
  // Three current tasks of three different kinds are drawn from the templates.
  if (kinds.size() < DailyTasks::DailyTasksData::CurrentTasksCapacity) {
    problems.push_back("DailyTasksData.allTasks: templates of " + std::to_string(kinds.size()) +
                       " kinds, three current tasks need three different kinds");
  }
  return problems;
}

std::vector<std::string> CheckGameTexts(const GameTexts& texts) {
  std::vector<std::string> problems;
  std::set<std::string> distinct;
  for (std::size_t i = 0; i < texts.RandomNames.size(); ++i) {
    const std::string& name = texts.RandomNames[i];
    const std::string at = EntryPath("GameTexts.RandomNames", i);
    if (name.empty()) problems.push_back(at + ": empty");
    // The bytes are read as unsigned char because a signed char would make bytes from 0x80 up
    // negative, hence below 0x20, and names with UTF-8 letters would be reported as holding
    // control characters.
    for (unsigned char c : name) {
      if (c < 0x20 || c == 0x7f) {
        problems.push_back(at + ": holds a control character");
        // One report per name is enough, however many control characters it holds.
        break;
      }
    }
    // The insert both detects a repeat and builds the set whose size is compared below, so
    // repeated names do not count towards the minimum.
    if (!distinct.insert(name).second) problems.push_back(at + ": '" + name + "' is listed twice");
  }
  if (static_cast<int>(distinct.size()) < MinimumDistinctBotNames) {
    problems.push_back("GameTexts.RandomNames: " + std::to_string(distinct.size()) + " distinct names, a battle needs " +
                       std::to_string(MinimumDistinctBotNames));
  }
  return problems;
}

// Runs all the checks even when the weapons have problems, and keeps the weapon problems first in
// the list, where a wrong weapon may explain later ones.
std::vector<std::string> CheckCatalogue(const CatalogueSet& set) {
  std::vector<std::string> problems = CheckWeapons(set.weapons);
  Append(problems, CheckGameData(set.gameData, set.weapons));
  Append(problems, CheckBattlePass(set.battlePass, set.weapons));
  Append(problems, CheckDailyTasks(set.dailyTasks, set.weapons));
  Append(problems, CheckGameTexts(set.texts));
  Append(problems, CheckRewardPacing(set));
  return problems;
}

std::vector<std::string> CheckShippedCatalogue() {
  std::vector<std::string> problems;
  zn_GameData gameData;
  WeaponData weapons;
  BattlePassItems battlePass;
  DailyTasks::DailyTasksData dailyTasks;
  GameTexts texts;
  bool ok = ReadShipped(zn_GameData::AssetName, gameData, problems);
  // The read stands left of && so that it runs even after an earlier failure. With `ok` first, one
  // bad asset would hide the load faults of those after it.
  ok = ReadShipped(WeaponData::AssetName, weapons, problems) && ok;
  ok = ReadShipped(BattlePassItems::AssetName, battlePass, problems) && ok;
  ok = ReadShipped(DailyTasks::DailyTasksData::AssetName, dailyTasks, problems) && ok;
  ok = ReadShipped(GameTexts::AssetName, texts, problems) && ok;
  if (!ok) return problems;  // the cross checks would only repeat the load faults
  // The set holds references to the local assets, which outlive this call; the problems are
  // returned by value, so nothing refers to the assets afterwards.
  return CheckCatalogue({gameData, weapons, battlePass, dailyTasks, texts});
}

}  // namespace Catalogue
