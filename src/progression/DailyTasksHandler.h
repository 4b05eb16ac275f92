#pragma once
// The player's three daily tasks, always of three different kinds. Match events and coin income
// advance them; a completed task pays its reward when claimed, and on a later day every claimed
// task is replaced by a new random one while unfinished tasks keep their progress.
//
// Stored as one line per task, "id;type;Progress;maxProgress;IsFinished\n"; the reward is not
// stored but taken from the task's template. The day of the last claim is kept as a day of the
// year; any other day than that one counts as a later day, so the turn of the year refreshes too.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/DailyTasksData.h"
#include "platform/core/Event.h"

namespace Source::Scripts::DailyTasks {

std::string SerializeTasks(const std::vector<DailyTaskItem>& tasks);
// Lines that do not read, or name a template the catalogue does not have, are skipped and logged.
std::vector<DailyTaskItem> ReadStoredTasks(std::string_view text, const std::vector<DailyTaskItem>& templates);

// Adds progress, capped at the target; reaching the target is reported to analytics.
void AddProgress(DailyTaskItem& item, int value);
// The task as the player reads it: the localised text of its kind with the target ("Kill 10 enemies").
std::string GetDescription(const DailyTaskItem& item);

class DailyTasksHandler {
 public:
  static constexpr std::string_view TaskEndDayKey = "TEDK";
  // A kill by a weapon outside the catalogue counts as a grenade kill when its name contains this.
  static constexpr std::string_view GrenadeName = "Grenade";
  static constexpr std::size_t TaskCount = 3;

  // Created on first use: reads the stored tasks, tops them up to three or runs the daily refresh,
  // and starts counting the match events and coin income.
  static DailyTasksHandler& Instance();

  // The current tasks after generating missing ones and the daily refresh.
  const std::vector<DailyTaskItem>& GetCurrentTasks();
  const std::vector<DailyTaskItem>& CurrentTasks() const { return currentTasks_; }

  // Grants the task's reward (with its pop-up) and marks it claimed. A task that is not complete or
  // was claimed already grants nothing (false, logged).
  bool GetReward(std::size_t place);
  // Replaces the task at `place` by a new random one (after a watched advert).
  void ChangeTask(std::size_t place);
  // Writes the current tasks to the store.
  void SerializeAll() const;

  void Load();

 private:
  void Step(DailyTaskType kind, int amount);
  // A random template whose kind no other task has (the task at `place` itself does not count).
  // False when the catalogue offers no such kind.
  bool Generate(std::size_t place, DailyTaskItem& out) const;
  void FillUp();
  void DailyRefresh();

  std::vector<DailyTaskItem> currentTasks_;
  Engine::SubscriptionBag subscriptions_;
};

}  // namespace Source::Scripts::DailyTasks
