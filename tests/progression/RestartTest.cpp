// A whole progression saved to the preference file and read back by a new run on the same data
// folder: the store is closed and opened again from disk, every process state is dropped.
#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "match/zn_EventHandler.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "progression/BattlePassManager.h"
#include "progression/DailyRewardManager.h"
#include "progression/DailyTasksHandler.h"
#include "progression/Experience.h"
#include "progression/ProgressionFixture.h"
#include "support/TempDir.h"

namespace {

using namespace Source::Scripts;

// Runs the progression on a real preference file. NewRun stands for quitting and starting again,
// and Capture takes a snapshot that can be compared across two runs.
class RestartTest : public Testing::ProgressionFixture {
 protected:
  void OpenStore() {
    auto opened = Engine::OpenPreferenceStore(dir_.Path());
    ASSERT_EQ(opened.report.status, Engine::PrefsOpenStatus::Ok) << opened.report.detail;
    // Reached only when the status is Ok, since a fatal assertion returns from this function.
    Engine::PlayerPrefs::Use(std::move(opened.store));
  }
  // Closes the store file, drops every process state, opens the file again.
  void NewRun() {
    Engine::PlayerPrefs::Use(std::make_unique<Engine::PreferenceStore>());  // closes the file
    // Done while the file is closed, so that resetting the state cannot write into what was saved.
    FreshStart();
    OpenStore();
  }

  struct State {
    int coins = 0;
    std::vector<std::string> weapons;  // "id;parts;equipped;tier;owned" as held in memory
    int primary = -1, secondary = -1, armour = 0, grenades = 0;
    int experience = 0, season = 0;
    std::vector<int> common, premium;
    std::string tasks;
    int calendarDay = 0;
    bool calendarOpen = false;
    // The defaulted comparison covers every member, so a new field is compared without further
    // work but must also be filled in Capture.
    bool operator==(const State&) const = default;
  };
  // Reads through the managers and not from the stored text, so comparing two snapshots tests
  // loading as well as saving.
  static State Capture() {
    State s;
    auto& inventory = Inventory::InventorySystem::Instance();
    s.coins = Inventory::Currency::Balance();
    for (const auto& item : inventory.Weapons()) s.weapons.push_back(item->Serialize());
    // Sorted so that the order in which the inventory holds its weapons does not matter.
    std::sort(s.weapons.begin(), s.weapons.end());
    // An empty battle slot is recorded as -1.
    s.primary = inventory.WeaponsForBattle()[0] ? inventory.WeaponsForBattle()[0]->id : -1;
    s.secondary = inventory.WeaponsForBattle()[1] ? inventory.WeaponsForBattle()[1]->id : -1;
    s.armour = inventory.ArmorItemsCount();
    s.grenades = inventory.GrenadesCount();
    auto& pass = BattlePass::BattlePassManager::Instance();
    s.experience = BattlePass::Experience::Points();
    s.season = pass.SeasonNumber();
    s.common = pass.GetRewardHandler(false).ReceivedItemIndexes();
    s.premium = pass.GetRewardHandler(true).ReceivedItemIndexes();
    s.tasks = Source::Scripts::DailyTasks::SerializeTasks(Source::Scripts::DailyTasks::DailyTasksHandler::Instance().GetCurrentTasks());
    s.calendarDay = Reward::DailyRewardManager::Instance().AvailableRewardDayIndex();
    s.calendarOpen = Reward::DailyRewardManager::Instance().IsDailyRewardAvailable();
    return s;
  }

  Testing::TempDir dir_{"korvex-progression-restart"};
};

TEST_F(RestartTest, ANewRunFindsEverythingAsItWas) {
  // Switches to the file before anything is changed, so that all the progress below is saved
  // there.
  NewRun();
  // Set before the handler is asked for, so that it starts from these three tasks. The first
  // number is the task id, the third the progress and the fourth the target.
  SetString("DTK", "3;3;0;3;False\n2;1;0;3;False\n4;4;0;200;False\n");
  Source::Scripts::DailyTasks::DailyTasksHandler::Instance();  // counting starts
  auto& inventory = Inventory::InventorySystem::Instance();
  inventory.AddWeaponParts(2, 25);
  inventory.AddWeapon(2);
  inventory.UpgradeWeapon(2);
  inventory.Equip(2);
  inventory.AddWeaponParts(9, 3);
  inventory.EquipArmor();
  inventory.AddGrenades(4);
  // 777 coins are more than the task's target of 200, and the progress stops at the target.
  Inventory::Currency::AddCurrency(777);
  // 260 covers the first two levels, 100 + 150 = 250, so the rewards at indexes 1 and 0 can be
  // claimed below.
  BattlePass::Experience::Add(260);
  ASSERT_TRUE(BattlePass::BattlePassManager::Instance().AddRewardToUser(1, true));
  ASSERT_TRUE(BattlePass::BattlePassManager::Instance().AddRewardToUser(0, false));
  zn_EventHandler::OnRoundEnd().Raise();
  zn_EventHandler::FireLocalKillEvent({"Player", "Bot", "Grenade", true});
  ASSERT_TRUE(Reward::DailyRewardManager::Instance().AddDailyRewardToUser(0));
  // The argument is the position in the current list, not the task id: position 2 holds the task
  // with id 4.
  ASSERT_TRUE(Source::Scripts::DailyTasks::DailyTasksHandler::Instance().GetReward(2));  // the coins task, claimed

  const State before = Capture();
  EXPECT_EQ(before.tasks, "3;3;1;3;False\n2;1;1;3;False\n4;4;200;200;True\n");
  // An hour is less than the full day the calendar waits for, so it must still be closed in the
  // new run.
  clock_->Advance(3600);
  NewRun();
  const State after = Capture();
  EXPECT_EQ(after, before);
  // Fixed values are checked as well, because two snapshots that were both empty would also be
  // equal.
  EXPECT_EQ(after.primary, 2);
  EXPECT_EQ(after.experience, 260);
  EXPECT_EQ(after.premium, (std::vector<int>{1}));
  EXPECT_FALSE(after.calendarOpen);
  EXPECT_EQ(after.calendarDay, 1);
}

}  // namespace
