/*
 * Registers the progression windows by type with the shared templates, so a new window of this
 * group needs both its include and its own Add call here.
 */
#include "progressionwindows/ProgressionWindows.h"

#include "menus/WindowTemplates.h"
#include "progressionwindows/BattlePassWindow.h"
#include "progressionwindows/DailyRewardWindow.h"
#include "progressionwindows/DailyTasksWindow.h"
#include "progressionwindows/MissionWindow.h"

namespace Source::Scripts::UI::Windows {

void RegisterProgressionWindows() {
  WindowTemplates::Add<BattlePassWindow>();
  WindowTemplates::Add<DailyTasksWindow>();
  WindowTemplates::Add<DailyRewardWindow>();
  WindowTemplates::Add<MissionWindow>();
}

}  // namespace Source::Scripts::UI::Windows
