/*
 * Keeps the player's task list in memory, moves it forward on game events and writes it back to
 * the store as text. Instance builds the handler and runs Load, which reads the stored list,
 * completes or refreshes it through GetCurrentTasks and then subscribes to the events. From there
 * Step carries an event to the matching task and saves, while GetReward and ChangeTask work on a
 * position in the same list. Generate supplies the new tasks for both topping up and replacing, so
 * the check for a kind already in use sits there.
 */
#include "progression/DailyTasksHandler.h"

#include <algorithm>

#include "analytics/AnalyticEventManager.h"
#include "catalogue/WeaponData.h"
#include "inventory/Currency.h"
#include "inventory/RecordText.h"
#include "localization/LocalizationController.h"
#include "match/zn_EventHandler.h"
#include "persistence/DataStorage.h"
#include "platform/core/Clock.h"
#include "platform/core/FDebug.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::DailyTasks {

namespace RecordText = Inventory::RecordText;
using Tavrin::Analytics::AnalyticEventManager;
using ::DailyTasks::DailyTasksData;

namespace {

Engine::StaticState<DailyTasksHandler> g_handler("DailyTasksHandler");

DataStorage::DataStorage& Store() { return DataStorage::DataStorage::Instance(); }
const std::vector<DailyTaskItem>& Templates() { return DailyTasksData::Templates().allTasks; }
int Today() { return Engine::Clock::Now().DayOfYear(); }

// A kill names the weapon by its catalogue name ("Weapon_12"), so a grenade or launcher kill is
// recognised by the weapon's type. Names outside the catalogue (special kill icons) count when they
// say "Grenade".
bool IsGrenadeKill(const KillInfo& kill) {
  const int weaponId = WeaponData::GetWeaponID(kill.KillMethod);
  if (weaponId < 0) return kill.KillMethod.find(DailyTasksHandler::GrenadeName) != std::string::npos;
  const GunType type = WeaponData::GetWeapon(weaponId).Type;
  return type == GunType::Grenade || type == GunType::Launcher;
}

}  // namespace

std::string SerializeTasks(const std::vector<DailyTaskItem>& tasks) {
  std::string text;
  for (const auto& t : tasks) {
    // ReadStoredTasks picks these fields by position and ignores extra ones, so a new field can
    // only go at the end of the line.
    text += Engine::Format("{0};{1};{2};{3};{4}\n", t.id, static_cast<int>(t.type), t.Progress, t.maxProgress,
                           RecordText::BoolText(t.IsFinished));
  }
  return text;
}

std::vector<DailyTaskItem> ReadStoredTasks(std::string_view text, const std::vector<DailyTaskItem>& templates) {
  std::vector<DailyTaskItem> tasks;
  for (std::string_view line : RecordText::Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const auto f = RecordText::Split(line);
    // These stay empty when the line has fewer than five fields, so short lines and unreadable
    // values leave through the same check below.
    std::optional<int> id, type, progress, target;
    std::optional<bool> finished;
    if (f.size() >= 5) {
      id = RecordText::ParseInt(f[0]);
      type = RecordText::ParseInt(f[1]);
      progress = RecordText::ParseInt(f[2]);
      target = RecordText::ParseInt(f[3]);
      finished = RecordText::ParseBool(f[4]);
    }
    const int templateId = id.value_or(-1);
    const int kind = type.value_or(-1);
    // The id is used as an index into the templates further down, so its range is checked first;
    // an unreadable id becomes -1 and fails here.
    const bool known = templateId >= 0 && templateId < static_cast<int>(templates.size()) &&
                       Engine::IsDefinedEnum(static_cast<DailyTaskType>(kind));
    if (!known || !progress || !target || !finished) {
      FDebug::LogError("[DailyTasksData::Load] cannot read the task '{0}'; skipped", line);
      continue;
    }
    DailyTaskItem task;
    task.id = templateId;
    task.type = static_cast<DailyTaskType>(kind);
    task.Progress = *progress;
    task.maxProgress = *target;
    task.IsFinished = *finished;
    // The reward is looked up by position, while Generate stores the template's own id, so a
    // template's id has to equal its place in the catalogue.
    task.reward = templates[static_cast<std::size_t>(templateId)].reward;
    tasks.push_back(task);
  }
  return tasks;
}

// With 8 of 10 done, a value of 5 gives 13, which is cut to 10 and reported. A call on an item
// already at its target would report again; Step prevents that by passing on unfinished progress
// only.
void AddProgress(DailyTaskItem& item, int value) {
  item.Progress += value;
  if (item.Progress >= item.maxProgress) {
    item.Progress = item.maxProgress;
    AnalyticEventManager::Send_DailyTaskComplete(item.type);
  }
}

std::string GetDescription(const DailyTaskItem& item) {
  return Tavrin::Localization::LocalizationController::Get(DailyTasksData::GetKeyByType(item.type), item.maxProgress);
}

DailyTasksHandler& DailyTasksHandler::Instance() {
  // Has to be read before the dereference below, which creates the handler; afterwards the first
  // call could no longer be told from later ones and Load would not run.
  const bool fresh = !g_handler.Exists();
  DailyTasksHandler& handler = *g_handler;
  if (fresh) handler.Load();
  return handler;
}

void DailyTasksHandler::Load() {
  if (Templates().empty()) {
    FDebug::LogError("[DailyTasksData::Load] there are no task templates; the stored tasks '{0}' are kept",
                     Store().GetString(DailyTasksData::DAILY_TASKS_KEY));
  }
  currentTasks_.clear();
  if (!Templates().empty()) {
    currentTasks_ = ReadStoredTasks(Store().GetString(DailyTasksData::DAILY_TASKS_KEY), Templates());
  }
  if (currentTasks_.size() > TaskCount) {
    FDebug::LogWarning("[DailyTasksData::Load] {0} tasks stored; keeping the first {1}", currentTasks_.size(), TaskCount);
    currentTasks_.resize(TaskCount);
  }
  // Runs before the subscriptions, so events are counted against a list that is already topped up
  // or refreshed.
  GetCurrentTasks();

  // Dropping the old subscriptions lets Load run again without counting each event twice.
  subscriptions_.Clear();
  subscriptions_ += zn_EventHandler::OnRoundEnd().Subscribe([this] { Step(DailyTaskType::EndMatch, 1); });
  subscriptions_ += zn_EventHandler::OnWinRound().Subscribe([this] { Step(DailyTaskType::VictoryMatch, 1); });
  subscriptions_ += zn_EventHandler::onLocalKill().Subscribe([this](const KillInfo& kill) {
    Step(DailyTaskType::EnemiesKilled, 1);
    // A grenade kill advances both kill tasks, the general one and this one.
    if (IsGrenadeKill(kill)) Step(DailyTaskType::EnemiesKilledGrenade, 1);
  });
  subscriptions_ += Inventory::Currency::Updated().Subscribe([this](int delta) {
    // Only income counts: a delta of 50 adds 50 to the task, while spending 200 coins leaves it
    // unchanged.
    if (delta > 0) Step(DailyTaskType::GetCurrency, delta);
  });
}

const std::vector<DailyTaskItem>& DailyTasksHandler::GetCurrentTasks() {
  // Topping up also covers a stored list that lost a damaged line.
  if (currentTasks_.size() < TaskCount) {
    FillUp();
  } else {
    DailyRefresh();
  }
  return currentTasks_;
}

void DailyTasksHandler::SerializeAll() const {
  // A run without the templates has no tasks to offer; the stored ones wait for a run that has them.
  if (Templates().empty()) return;
  Store().Save(DailyTasksData::DAILY_TASKS_KEY, SerializeTasks(currentTasks_));
}

// At most one task is advanced, the first of this kind. A task at its target is left alone, which
// keeps its completion from being reported twice. The list is saved even when no task moved.
void DailyTasksHandler::Step(DailyTaskType kind, int amount) {
  auto it = std::find_if(currentTasks_.begin(), currentTasks_.end(), [kind](const auto& t) { return t.type == kind; });
  if (it != currentTasks_.end() && it->Progress < it->maxProgress) AddProgress(*it, amount);
  SerializeAll();
}

// Fills `out` with a fresh task at zero progress, drawn from the templates. A `place` equal to the
// list's size excludes no task from the comparison, which is how FillUp asks for an additional
// one.
bool DailyTasksHandler::Generate(std::size_t place, DailyTaskItem& out) const {
  const auto& templates = Templates();
  auto usedElsewhere = [&](DailyTaskType kind) {
    for (std::size_t i = 0; i < currentTasks_.size(); ++i) {
      if (i != place && currentTasks_[i].type == kind) return true;
    }
    return false;
  };
  const bool anyFits = std::any_of(templates.begin(), templates.end(), [&](const auto& t) { return !usedElsewhere(t.type); });
  if (!anyFits) {
    FDebug::LogError("[DailyTasksHandler::Generate] the catalogue has no task of a kind not in use");
    return false;
  }
  // Draws until a template of a free kind comes up. The check above guarantees that one exists;
  // without it this loop would never end when every kind is taken.
  while (true) {
    const auto& pick = templates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))];
    if (usedElsewhere(pick.type)) continue;
    out = DailyTaskItem{};
    out.id = pick.id;
    out.type = pick.type;
    out.maxProgress = pick.maxProgress;
    out.reward = pick.reward;
    return true;
  }
}

void DailyTasksHandler::FillUp() {
  while (currentTasks_.size() < TaskCount) {
    DailyTaskItem task;
    // Generate fails when the catalogue has no free kind left, and trying again would change
    // nothing, so the list stays shorter than TaskCount.
    if (!Generate(currentTasks_.size(), task)) break;
    currentTasks_.push_back(task);
  }
  SerializeAll();
}

void DailyTasksHandler::ChangeTask(std::size_t place) {
  if (place >= currentTasks_.size()) return;
  DailyTaskItem task;
  // The old task stays if nothing can be drawn. Its own kind is not treated as taken, so the
  // replacement may be of the same kind.
  if (Generate(place, task)) currentTasks_[place] = task;
  SerializeAll();
}

void DailyTasksHandler::DailyRefresh() {
  const bool anyClaimed = std::any_of(currentTasks_.begin(), currentTasks_.end(), [](const auto& t) { return t.IsFinished; });
  // A task claimed on day 45 stays visible as claimed for the rest of that day and is replaced on
  // the first check on another day. The new tasks are unclaimed, so later checks stop at the first
  // condition without the stored day being cleared.
  if (!anyClaimed || Store().GetInt(TaskEndDayKey, 0) == Today()) return;
  for (std::size_t i = 0; i < currentTasks_.size(); ++i) {
    if (currentTasks_[i].IsFinished) ChangeTask(i);
  }
}

bool DailyTasksHandler::GetReward(std::size_t place) {
  if (place >= currentTasks_.size() || !currentTasks_[place].IsCanEnd() || currentTasks_[place].IsFinished) {
    FDebug::LogWarning("[DailyTasksHandler::GetReward] task {0} has no reward to claim", place);
    return false;
  }
  DailyTaskItem& task = currentTasks_[place];
  const RewardItem reward = task.reward;
  const DailyTaskType kind = task.type;
  // The claim is marked and saved before the reward is granted, so nothing that reacts to the
  // grant finds the task still claimable.
  task.IsFinished = true;
  Store().Save(TaskEndDayKey, Today());
  SerializeAll();
  Reward::RewardManager::Instance().AddRewardToUser(reward);
  AnalyticEventManager::Send_DailyTaskReward(kind, reward.type);
  return true;
}

}  // namespace Source::Scripts::DailyTasks
