#pragma once
// What one row of the daily-tasks window shows for its task: the taken look once claimed; else the
// description, the reward, the progress, the claim button (enabled once complete, pulsing with its
// mark) and the change button (while incomplete: a new task for a watched advert).
#include <string>

#include "catalogue/DailyTasksData.h"

namespace Source::Scripts::UI::Windows {

struct DailyTaskRowView {
  bool taken = false;         // claimed: the taken background, no count, back, mark or icon
  bool showNotification = false;
  bool pulse = false;
  bool claimEnabled = false;
  bool showChange = false;
  std::string description;
  std::string countText;
  RewardItem reward;          // the icon shows its picture
  std::string progressText;   // "{progress}/{target}"
  float progressFill = 0.0f;
};

DailyTaskRowView DescribeTaskRow(const DailyTasks::DailyTaskItem& task);

}  // namespace Source::Scripts::UI::Windows
