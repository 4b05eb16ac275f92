#pragma once
// The daily-task templates, authored in the asset "DailyTasksData". The current tasks and their
// progress are the daily-task service's state; this file holds the records and the loader.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/CatalogueTypes.h"

namespace Source::Scripts::DailyTasks {

enum class DailyTaskType : int { VictoryMatch = 0, EnemiesKilledGrenade = 1, EnemiesKilled = 2, EndMatch = 3, GetCurrency = 4 };

struct DailyTaskItem {
  int id = 0;                                   // position of the template in DailyTasksData::allTasks
  DailyTaskType type = DailyTaskType::VictoryMatch;
  bool IsFinished = false;                      // the reward was claimed
  int Progress = 0;
  int maxProgress = 0;                          // the target
  RewardItem reward;

  bool IsCanEnd() const { return Progress >= maxProgress; }
};

}  // namespace Source::Scripts::DailyTasks

template <>
struct Engine::EnumMembers<Source::Scripts::DailyTasks::DailyTaskType> {
  using T = Source::Scripts::DailyTasks::DailyTaskType;
  static constexpr std::pair<T, std::string_view> list[] = {{T::VictoryMatch, "VictoryMatch"},
                                                            {T::EnemiesKilledGrenade, "EnemiesKilledGrenade"},
                                                            {T::EnemiesKilled, "EnemiesKilled"},
                                                            {T::EndMatch, "EndMatch"},
                                                            {T::GetCurrency, "GetCurrency"}};
};

namespace DailyTasks {

using Source::Scripts::DailyTasks::DailyTaskItem;
using Source::Scripts::DailyTasks::DailyTaskType;

class DailyTasksData {
 public:
  static constexpr std::string_view AssetName = "DailyTasksData";
  static constexpr std::string_view DAILY_TASKS_KEY = "DTK";
  static constexpr int CurrentTasksCapacity = 3;
  // Localisation key of each kind's description; the text takes the target as {0}.
  static constexpr std::pair<DailyTaskType, std::string_view> DescriptionKeys[] = {
      {DailyTaskType::EndMatch, "ui.dailytasks.task.playmatches"},
      {DailyTaskType::EnemiesKilled, "ui.dailytasks.task.enemykill"},
      {DailyTaskType::EnemiesKilledGrenade, "ui.dailytasks.task.grenadekill"},
      {DailyTaskType::VictoryMatch, "ui.dailytasks.task.winmatches"},
      {DailyTaskType::GetCurrency, "ui.dailytasks.task.moneyearn"},
  };

  // Templates; the one at position i has id i. Progress and IsFinished are 0/false in a template.
  std::vector<DailyTaskItem> allTasks;
  // The current tasks (filled by the daily-task service, never by the loader).
  std::vector<DailyTaskItem> CurrentTasks;

  // The templates as loaded from the asset (a broken or missing asset gives none, logged once).
  static const DailyTasksData& Templates();
  static void OverrideTemplates(DailyTasksData data);

  static std::string_view GetKeyByType(DailyTaskType type);

  static bool FromJson(const nlohmann::json& json, DailyTasksData& out, std::string& error);
};

}  // namespace DailyTasks
