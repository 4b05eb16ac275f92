// The progression windows driven by the mouse: claiming a battle-pass level, a daily task and a
// daily reward, each followed by its pop-up; buying experience; the mission window's tiles in
// normal and valiant mode and the battle a tile starts.
#include <gtest/gtest.h>

#include "inventory/Currency.h"
#include "localization/LocalizationController.h"
#include "match/BattleData.h"
#include "menus/MenuFixture.h"
#include "progression/BattlePassManager.h"
#include "progression/DailyTasksHandler.h"
#include "progression/Experience.h"
#include "progression/MissionManager.h"
#include "progressionwindows/BattlePassWindow.h"
#include "progressionwindows/DailyRewardWindow.h"
#include "progressionwindows/DailyTasksWindow.h"
#include "progressionwindows/MissionWindow.h"

namespace {

using namespace Source::Scripts::UI::Windows;
using Source::Scripts::BattlePass::BattlePassManager;
using Source::Scripts::BattlePass::Experience;
using Source::Scripts::DailyTasks::DailyTasksHandler;
using Source::Scripts::Inventory::Currency;
using Source::Scripts::UI::WindowTemplates;

// Prepares a menu whose windows, mission data and battle scene are in place before a test opens
// it. A test first sets the experience, coins, clock or language it needs, then calls Show, which
// opens the menu and runs a frame, and from there acts by clicks and reads both the window and the
// managers behind it. The catalogue objects belong to the fixture, so a test that changes them
// installs them again before the window is shown.
class ProgressionWindowsTest : public Testing::MenuFixture {
 protected:
  ProgressionWindowsTest() {
    UsePlainBottomWithRewardPopups();
    WindowTemplates::Add<BattlePassWindow>();
    WindowTemplates::Add<DailyTasksWindow>();
    WindowTemplates::Add<DailyRewardWindow>();
    WindowTemplates::Add<MissionWindow>();
    // Four missions, which the mission tests rely on for their four tiles. The data has to be
    // filled in before InstallCatalogue below.
    gameData_.MissionsData = {{120, 400}, {150, 700}, {180, 900}, {200, 1000}};
    gameData_.AllScenes = {{"Warehouse", "", "TestMap", ""}};
    InstallCatalogue();
    // The scene named in AllScenes gets an empty loader, so a tile's click can really switch
    // scenes and the tests can tell by the active scene's name whether a battle started.
    Engine::SceneManager::Register("TestMap", [] {});
  }
  template <class W>
  W& Show(const Source::Scripts::UI::WindowShowSettings& settings = Source::Scripts::UI::WindowShowSettings::Default()) {
    // The settings reach the window with the call that shows it; the frame after it lets the
    // window update and lay itself out before a test reads positions or clicks.
    OpenMenu();
    W* window = Manager().ShowWindow<W>(settings);
    Frames(1);
    return *window;
  }
  // Presses the mouse at `from`, moves it to `to` in steps and releases it there.
  void Drag(glm::vec2 from, glm::vec2 to) {
    input_->MouseMoveTo(from);
    input_->MouseDown(Engine::MouseButton::Left);
    Frames(1);
    // Each quarter of the way gets its own frame, so the window sees a moving finger and not one
    // jump. The cast keeps the division from being cut to zero, and the last step, 4/4, lands
    // exactly on `to` before the button is released.
    for (int step = 1; step <= 4; ++step) {
      input_->MouseMoveTo(from + (to - from) * (static_cast<float>(step) / 4.0f));
      Frames(1);
    }
    input_->MouseUp(Engine::MouseButton::Left);
    Frames(1);
  }
};

TEST_F(ProgressionWindowsTest, TheBattlePassOpensCentredOnTheCurrentLevel) {
  // Twenty levels of 100 experience; 5 reached and part of the sixth.
  for (auto& season : battlePass_._seasons) season.items.assign(20, {100, {ItemType::Coins, 0, 50}, {ItemType::Coins, 0, 90}});
  InstallCatalogue();
  // 540 points fill five levels of 100 and leave 40 for the sixth, the row with index 5. That
  // gives the offset of five columns, the text 40/100, and the border between open and locked
  // premium items that runs between rows 4 and 5.
  Experience::Add(540);
  auto& pass = Show<BattlePassWindow>();
  ASSERT_EQ(pass.Rows().size(), 20u);
  EXPECT_FLOAT_EQ(pass.RowsOffset(), -BattlePassWindow::kColumnWidth * 5);
  EXPECT_TRUE(pass.Rows()[5].currentLevelProgressText->ActiveSelf());
  EXPECT_EQ(pass.Rows()[5].currentLevelProgressText->Text(), "40/100");
  EXPECT_FALSE(pass.Rows()[4].premiumItem->IsLocked());
  EXPECT_TRUE(pass.Rows()[5].premiumItem->IsLocked());
}

TEST_F(ProgressionWindowsTest, InArabicEveryListStartsAtTheRight) {
  for (auto& season : battlePass_._seasons) season.items.assign(20, {100, {ItemType::Coins, 0, 50}, {ItemType::Coins, 0, 90}});
  InstallCatalogue();
  // The language is set before the menu opens, so the windows are shown in Arabic from the start
  // and not switched while visible.
  Tavrin::Localization::LocalizationController::Language().SetValue("Arabic");
  struct Case {
    std::string_view window, list, first, second;
  };
  // The names are those of the nodes looked up below; battle-pass levels count from 0, days and
  // missions from 1.
  const Case cases[] = {
      {"BattlePassWindow", "Levels", "Level 0", "Level 1"},
      {"DailyRewardWindow", "Days", "Day 1", "Day 2"},
      {"MissionWindow", "Missions", "Mission 1", "Mission 2"},
  };
  OpenMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    Source::Scripts::UI::BaseWindow* window = Manager().ShowWindow(c.window);
    ASSERT_NE(window, nullptr);
    Frames(1);
    const Engine::UI::Node* list = window->Root().Find(c.list);
    const Engine::UI::Node* first = window->Root().Find(c.first);
    const Engine::UI::Node* second = window->Root().Find(c.second);
    // Stops here when a node is missing, as the checks below read through all three pointers.
    ASSERT_TRUE(list && first && second);
    // World x grows to the right, so the first item's left edge must be at or beyond the second
    // item's right edge.
    EXPECT_GE(first->WorldRect().min.x, second->WorldRect().max.x) << "the second item sits left of the first";
    EXPECT_NEAR(first->WorldRect().max.x, list->WorldRect().max.x, 1.0f) << "the first item starts at the list's right";
    Manager().HideWindow(window);
  }
}

TEST_F(ProgressionWindowsTest, InArabicTheBattlePassOpensAtTheCurrentLevelAndScrollsWithTheFinger) {
  for (auto& season : battlePass_._seasons) season.items.assign(20, {100, {ItemType::Coins, 0, 50}, {ItemType::Coins, 0, 90}});
  InstallCatalogue();
  Experience::Add(540);
  Tavrin::Localization::LocalizationController::Language().SetValue("Arabic");
  auto& pass = Show<BattlePassWindow>();
  const Engine::UI::Rect view = pass.Root().Find("Levels")->WorldRect();
  // Read anew at each call, because the drag below moves the rows while `view` stays the same.
  const auto rightEdgeOf = [&](std::size_t level) { return pass.Rows()[level].root->WorldRect().max.x; };
  // Five reached levels scrolled past, as in a language read from the left, but off the right edge.
  EXPECT_NEAR(rightEdgeOf(5), view.max.x, 1.0f);
  // One column less than its right edge is the left edge of level 4: the whole column lies outside
  // the view, not just a part of it.
  EXPECT_GT(rightEdgeOf(4) - BattlePassWindow::kColumnWidth, view.max.x - 1.0f);

  // The finger drags to the left: the earlier levels follow it in from the right.
  Drag(view.Center(), view.Center() - glm::vec2(3 * BattlePassWindow::kColumnWidth, 0));
  // Level 5 stood at the edge, and three columns of drag bring level 5 - 3 = 2 there.
  EXPECT_NEAR(rightEdgeOf(2), view.max.x, 1.0f);
  // The reached level drawn under the pointer is the one claimed.
  ASSERT_TRUE(Click(*pass.Rows()[3].commonItem));
  EXPECT_TRUE(BattlePassManager::Instance().IsReceived(3, false));
  // Level 2 is the neighbour on the right; a click resolved one column off would have claimed it
  // instead.
  EXPECT_FALSE(BattlePassManager::Instance().IsReceived(2, false));
}

TEST_F(ProgressionWindowsTest, ClaimingABattlePassLevelShowsItsPopup) {
  Experience::Add(260);  // levels need 100 and 150: two reached
  auto& pass = Show<BattlePassWindow>();
  ASSERT_EQ(pass.Rows().size(), 3u);
  EXPECT_FALSE(pass.Rows()[0].premiumItem->IsLocked());
  EXPECT_TRUE(pass.Rows()[2].premiumItem->IsLocked());

  // Taken after the window is open and just before the click, so the difference of 200 comes from
  // the claim alone.
  const int coins = Currency::Balance();
  ASSERT_TRUE(Click(*pass.Rows()[1].commonItem));
  EXPECT_TRUE(BattlePassManager::Instance().IsReceived(1, false));
  EXPECT_EQ(Currency::Balance(), coins + 200);
  EXPECT_EQ(TopName(), "RewardPopup");
  // The popup covers the window and has to go before the rows can be clicked again.
  ASSERT_TRUE(ClosePopup());
  EXPECT_EQ(TopName(), "BattlePassWindow");
  EXPECT_TRUE(pass.Rows()[1].commonItem->IsTaken());

  // A second tap and a tap on a locked level claim nothing.
  ASSERT_TRUE(Click(*pass.Rows()[1].commonItem));
  ASSERT_TRUE(Click(*pass.Rows()[2].commonItem));
  // Both clicks reach their items, yet a claim would have put RewardPopup on top.
  EXPECT_EQ(TopName(), "BattlePassWindow");
  EXPECT_FALSE(BattlePassManager::Instance().IsReceived(2, false));
}

TEST_F(ProgressionWindowsTest, BuyingExperienceFillsTheNextLevels) {
  // Enough for one purchase but not for two: what is left after the first must be below
  // BattlePassExpPrice, or the later checks for an unavailable button fail.
  Currency::SetBalance(600);
  auto& pass = Show<BattlePassWindow>();
  ASSERT_TRUE(Click(pass.BuyExperienceButton()));
  EXPECT_EQ(Experience::Points(), gameData_.BattlePassExpForBuy);
  EXPECT_EQ(Currency::Balance(), 600 - gameData_.BattlePassExpPrice);
  EXPECT_FALSE(pass.Rows()[0].commonItem->IsLocked());
  EXPECT_FALSE(pass.BuyExperienceButton().IsInteractable()) << "too few coins left: the purchase shows as unavailable";
  // Click reports success on a button that is not interactable too, so the points and the balance
  // below are what prove that nothing was bought.
  ASSERT_TRUE(Click(pass.BuyExperienceButton()));
  EXPECT_EQ(Experience::Points(), gameData_.BattlePassExpForBuy) << "too few coins for a second purchase";
  EXPECT_EQ(Currency::Balance(), 600 - gameData_.BattlePassExpPrice);
  // Brings the balance back to 600, one full price again, without showing the window anew.
  Currency::AddCurrency(gameData_.BattlePassExpPrice);
  EXPECT_TRUE(pass.BuyExperienceButton().IsInteractable()) << "coins arriving while the window shows make it available";
}

TEST_F(ProgressionWindowsTest, ClaimingACompleteDailyTaskShowsItsPopupAndTheTakenLook) {
  auto& handler = DailyTasksHandler::Instance();
  // Called before CurrentTasks is read, so that there are tasks to index.
  handler.GetCurrentTasks();
  // The handler hands its tasks out read-only; the test casts that away to complete one directly
  // instead of playing for it. This is done before Show, so the window opens with row 1 already
  // claimable and row 0 still incomplete.
  auto& task = const_cast<Source::Scripts::DailyTasks::DailyTaskItem&>(handler.CurrentTasks()[1]);
  task.Progress = task.maxProgress;
  auto& window = Show<DailyTasksWindow>();
  const DailyTaskItemUI& row = window.Rows()[1];
  EXPECT_TRUE(row.notification->ActiveSelf());
  EXPECT_TRUE(row.scale->IsPlaying());
  EXPECT_FALSE(window.Rows()[0].getButton->IsInteractable()) << "an incomplete task cannot be claimed";

  ASSERT_TRUE(Click(*row.getButton));
  EXPECT_TRUE(handler.CurrentTasks()[1].IsFinished);
  EXPECT_EQ(TopName(), "RewardPopup");
  ASSERT_TRUE(ClosePopup());
  // The same row is read after the popup closes: the claimed mark comes on, while the button and
  // the pulsing that invited the click go off.
  EXPECT_TRUE(row.isGivenBack->ActiveSelf());
  EXPECT_FALSE(row.getButton->IsInteractable());
  EXPECT_FALSE(row.scale->IsPlaying());
}

TEST_F(ProgressionWindowsTest, SwappingATaskNeedsAWatchedAdvert) {
  auto& handler = DailyTasksHandler::Instance();
  handler.GetCurrentTasks();
  auto& window = Show<DailyTasksWindow>();
  EXPECT_FALSE(window.Rows()[0].refreshButton->ActiveSelf()) << "no advert service, no swap";

  // Reports the advert as watched at once, so the swap is over by the time the click returns.
  Currency::SetRewardedAdvertShower([](std::function<void()> onWatched) { onWatched(); });
  // The window is shown again now that there is an advert service. `window` is used further on, so
  // the test counts on the manager showing the same instance.
  Manager().HideWindow(&window);
  Manager().ShowWindow<DailyTasksWindow>();
  Frames(1);
  auto& task = const_cast<Source::Scripts::DailyTasks::DailyTaskItem&>(handler.CurrentTasks()[0]);
  // Gives the old task some progress; without it a task that was never swapped would also read 0
  // below.
  task.Progress = 1;
  ASSERT_TRUE(Click(*window.Rows()[0].refreshButton));
  EXPECT_EQ(handler.CurrentTasks()[0].Progress, 0) << "a new task starts from nothing";
}

TEST_F(ProgressionWindowsTest, ClaimingTheDailyRewardShowsItsPopupOnce) {
  // Pins the clock. It is not moved afterwards, which is why day 2 stays closed after day 1 is
  // claimed.
  SetNow(2026, 3, 2, 10, 0);
  auto& window = Show<DailyRewardWindow>();
  const int coins = Currency::Balance();
  EXPECT_TRUE(window.Cells()[0].scale->IsPlaying());
  ASSERT_TRUE(Click(*window.Cells()[0].button));
  EXPECT_EQ(Currency::Balance(), coins + 300);
  EXPECT_EQ(TopName(), "RewardPopup");
  ASSERT_TRUE(ClosePopup());
  EXPECT_EQ(TopName(), "DailyRewardWindow");
  EXPECT_TRUE(window.Cells()[0].button->IsTaken());
  EXPECT_FALSE(window.Cells()[1].button->IsInteractable()) << "day 2 waits a day";
  ASSERT_TRUE(Click(*window.Cells()[0].button));
  EXPECT_EQ(Currency::Balance(), coins + 300) << "granted once";
  EXPECT_EQ(TopName(), "DailyRewardWindow");
}

TEST_F(ProgressionWindowsTest, TheDailyRewardPanelKeepsRoomForTheComeBackLineOnlyWhileItShows) {
  SetNow(2026, 3, 2, 10, 0);
  auto& window = Show<DailyRewardWindow>();
  // Two parents up from the button is the row of days, and the next one is the panel. Another node
  // put between them would make the test measure the wrong boxes.
  const Engine::UI::Node& row = *window.Cells()[0].button->Parent()->Parent();
  const Engine::UI::Node& panel = *row.Parent();
  const Engine::UI::Node* comeBack = window.Root().Find("ComeBack");
  ASSERT_NE(comeBack, nullptr);
  ASSERT_FALSE(comeBack->ActiveInHierarchy()) << "a day can be claimed";
  // World y grows upwards, so this is the free height between the panel's bottom and the row,
  // measured while the line is hidden.
  const float bandBelowRow = row.WorldRect().min.y - panel.WorldRect().min.y;

  ASSERT_TRUE(Click(*window.Cells()[0].button));
  ASSERT_TRUE(ClosePopup());
  // Lets the layout make room for the line before its box is read.
  Frames(1);
  ASSERT_TRUE(comeBack->ActiveInHierarchy()) << "nothing left to claim today";
  const Engine::UI::Rect line = comeBack->WorldRect();
  EXPECT_LT(bandBelowRow, line.Height()) << "no empty band is kept for a line that is not shown";
  EXPECT_GE(line.min.y, panel.WorldRect().min.y) << "the line lies inside the panel";
  EXPECT_LE(line.max.y, row.WorldRect().min.y) << "and below the row of days";
}

TEST_F(ProgressionWindowsTest, MissionTilesByCompletionAndTheValiantSwitch) {
  Source::Scripts::Missions::MissionManager::CompleteMission(0, 0);
  Source::Scripts::Missions::MissionManager::CompleteMission(0, 1);
  // Opens on map 2, whose missions are untouched, although the completed ones belong to map 0.
  auto& missions = Show<MissionWindow>({MissionWindowSettings{2}});
  ASSERT_EQ(missions.Items().size(), 4u);
  EXPECT_EQ(missions.Items()[1]._state, MissionItemState::Lock) << "map 2 has nothing completed";
  ASSERT_TRUE(Click(*missions.MapButtons()[0]));  // the mission map: choose map 0
  EXPECT_EQ(missions.MapIndex(), 0);
  struct Case {
    bool valiant;
    MissionItemState states[4];
  };
  using S = MissionItemState;
  // Missions 0 and 1 are complete: in normal mode mission 2 is next and 3 waits, in valiant mode
  // only the completed two can be played. Valiant comes last on purpose, as the clicks after the
  // loop need the switch left on; in normal mode tile 2 would be open.
  for (const Case& c : {Case{false, {S::ValiantModeLock, S::ValiantModeLock, S::Available, S::Lock}},
                        Case{true, {S::ValiantModeAvailable, S::ValiantModeAvailable, S::Lock, S::Lock}}}) {
    missions.ValiantModeToggle().SetState(c.valiant);
    Frames(1);
    for (std::size_t i = 0; i < 4; ++i) {
      // Tile and mode in one number: 12 is tile 2 in valiant mode.
      SCOPED_TRACE(i + 10 * c.valiant);
      EXPECT_EQ(missions.Items()[i]._state, c.states[i]);
      // The padlock belongs to Lock alone; a completed tile in ValiantModeLock does not show it.
      EXPECT_EQ(missions.Items()[i]._lock->ActiveSelf(), c.states[i] == S::Lock);
    }
  }
  // A locked tile does nothing; a valiant one starts that mission's battle, harder.
  ASSERT_TRUE(Click(*missions.Items()[2]._tile));
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  ASSERT_TRUE(Click(*missions.Items()[1]._tile));
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "TestMap");
  const BattleData& battle = BattleData::Current();
  EXPECT_EQ(battle.currentGameMode, GameMode::MS);
  EXPECT_EQ(battle.currentMapIndex, 0);
  EXPECT_EQ(battle.currentMissionNumber, 1);
  EXPECT_TRUE(battle.isValiantMode);
}

TEST_F(ProgressionWindowsTest, TheMissionWindowOpensInNormalModeOnTheFirstOpenMission) {
  // Default settings and no completed missions, so tile 0 is the one to play and its battle
  // carries mission number 0.
  auto& missions = Show<MissionWindow>();
  EXPECT_FALSE(missions.ValiantModeToggle().IsOn());
  EXPECT_EQ(missions.Items()[0]._state, MissionItemState::Available);
  ASSERT_TRUE(Click(*missions.Items()[0]._tile));
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "TestMap");
  EXPECT_FALSE(BattleData::Current().isValiantMode);
  EXPECT_EQ(BattleData::Current().currentMissionNumber, 0);
}

}  // namespace
