/*
 * Flattens one daily task into the texts, bar fill and button flags of its row, with the claimed
 * state taking precedence over completion.
 */
#include "progressionwindows/DailyTaskRowView.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "progression/DailyTasksHandler.h"

namespace Source::Scripts::UI::Windows {

DailyTaskRowView DescribeTaskRow(const DailyTasks::DailyTaskItem& task) {
  DailyTaskRowView row;
  row.description = DailyTasks::GetDescription(task);
  row.reward = task.reward;
  row.countText = Engine::Format("{0}", task.reward.count);
  row.progressText = Engine::Format("{0}/{1}", task.Progress, task.maxProgress);
  // Progress 3 of 10 fills 0.3, and 12 of 10 is held at 1; a target of zero or less counts as full
  // and avoids the division.
  row.progressFill = task.maxProgress > 0 ? std::clamp(static_cast<float>(task.Progress) / task.maxProgress, 0.0f, 1.0f) : 1.0f;
  // Leaving early keeps the claim, change and mark flags at their false defaults.
  if (task.IsFinished) {
    row.taken = true;
    return row;
  }
  const bool complete = task.IsCanEnd();
  row.showNotification = row.pulse = row.claimEnabled = complete;
  row.showChange = !complete;
  return row;
}

}  // namespace Source::Scripts::UI::Windows
