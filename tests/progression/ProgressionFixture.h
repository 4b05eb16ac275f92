/*
 * Fills the shared test data in the constructor, installs it, and then runs the same per-run
 * set-up that a restart repeats: load the main menu and hand the pop-up presenter to
 * RewardManager. The presenter belongs to the fixture and is created once, so the pop-ups it has
 * recorded outlive a restart. Expected numbers in the test files are worked out from the amounts
 * and positions set here, so changing them or their order changes those results.
 */
#pragma once
// The inventory fixture plus battle-pass seasons, daily-task templates, a seven-day calendar, the
// main-menu scene and a reward pop-up presenter that records what it was asked to show.
#include <vector>

#include "inventory/CatalogueFixture.h"
#include "platform/core/Scenes.h"
#include "progression/RewardGranting.h"

namespace Testing {

// A pop-up counts as being on top from Show until the test calls Close, which lets a test hold
// back the next one for as long as it likes.
class FakePopups : public Source::Scripts::Reward::IRewardPopupPresenter {
 public:
  void Show(const Source::Scripts::Reward::RewardPopupSettings& settings) override {
    shown.push_back(settings);
    open = true;
  }
  bool IsRewardPopupOnTop() const override { return open; }
  // The player closes the pop-up on top.
  void Close() {
    // Cleared first, so that YesClick already finds no pop-up on top.
    open = false;
    if (!shown.empty() && shown.back().YesClick) shown.back().YesClick();
  }

  std::vector<Source::Scripts::Reward::RewardPopupSettings> shown;
  bool open = false;
};

class ProgressionFixture : public CatalogueFixture {
 protected:
  ProgressionFixture() {
    using Source::Scripts::BattlePass::BattlePassItem;
    for (int s = 0; s < 3; ++s) {
      Source::Scripts::BattlePass::Season season;
      for (int exp : {100, 150, 200}) {
        const int level = static_cast<int>(season.items.size());
        // The amount tells level and season apart: level index 2 of season index 1 pays 100 * 3 +
        // 1 = 301 coins.
        season.items.push_back(BattlePassItem{exp, RewardItem{ItemType::Coins, 0, 100 * (level + 1) + s},
                                              RewardItem{ItemType::WeaponPart, 2, 5}});
      }
      battlePass_._seasons.push_back(season);
    }
    using DailyTasks::DailyTaskType;
    auto task = [&](DailyTaskType type, int target, RewardItem reward) {
      DailyTasks::DailyTaskItem t;
      // The id is the position in allTasks, so the order of the task calls below fixes the ids
      // that stored task texts refer to.
      t.id = static_cast<int>(tasks_.allTasks.size());
      t.type = type;
      t.maxProgress = target;
      t.reward = reward;
      tasks_.allTasks.push_back(t);
    };
    task(DailyTaskType::VictoryMatch, 2, {ItemType::Coins, 0, 100});
    task(DailyTaskType::EnemiesKilled, 10, {ItemType::WeaponPart, 2, 5});
    task(DailyTaskType::EnemiesKilledGrenade, 3, {ItemType::Grenade, 0, 2});
    task(DailyTaskType::EndMatch, 3, {ItemType::Armor, 0, 1});
    task(DailyTaskType::GetCurrency, 200, {ItemType::Coins, 0, 50});
    task(DailyTaskType::EnemiesKilled, 20, {ItemType::Coins, 0, 300});
    // The position is the day index: entry 0 pays 300 coins and entry 5 is the weapon.
    gameData_.dailyRewards = {{ItemType::Coins, 0, 300}, {ItemType::Armor, 0, 2},   {ItemType::WeaponPart, 8, 10},
                              {ItemType::Grenade, 0, 3}, {ItemType::Coins, 0, 600}, {ItemType::Weapon, 6, 1},
                              {ItemType::Coins, 0, 1000}};
    // The second number of each pair is the coin reward RewardTest expects: 400 for mission 0 and
    // 700 for mission 1.
    gameData_.MissionsData = {{120, 400}, {150, 700}};
    gameData_.CoinsAfterMultiplayerWin = 300;
    gameData_.CoinsAfterMultiplayerLose = 100;
    // Comes after the data is filled in. A test that changes gameData_ later calls it again.
    InstallCatalogue();
    popups_ = std::make_shared<FakePopups>();
    // Needs popups_ to be set. Called from a constructor, it runs the version in this class even
    // if a derived fixture overrides it.
    OnRestart();
  }

  // The menu scene and the pop-up presenter, as the menus set them up in every run.
  void OnRestart() override {
    EnterScene("MainMenu");
    Source::Scripts::Reward::RewardManager::Instance().SetPopupPresenter(popups_);
  }

  static void EnterScene(const std::string& name) {
    if (!Engine::SceneManager::IsRegistered(name)) Engine::SceneManager::Register(name, [] {});
    Engine::SceneManager::LoadSceneImmediate(name);
  }

  // Local time of the fake clock.
  void SetNow(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    clock_->SetLocal(Engine::DateTime::FromCivil(year, month, day, hour, minute, second));
  }

  std::shared_ptr<FakePopups> popups_;
};

}  // namespace Testing
