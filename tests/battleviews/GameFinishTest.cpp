// The end of a battle as the player meets it: the match clock finishes the round, the panel pays
// the battle by mode and result (coins through the reward path, experience into the battle pass,
// the battle counted), the daily tasks count the match, the tripling offer exists only with an
// advert service and pays once, and the way back to the menu by the button, the back key or the
// final countdown.
#include <gtest/gtest.h>

#include "battleviews/BattleViews.h"
#include "battleviews/zn_GameFinish.h"
#include "catalogue/GameData.h"
#include "game/BattleFixture.h"
#include "inventory/Currency.h"
#include "localization/LocalizationController.h"
#include "maps/MapData.h"
#include "match/BattleData.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_UIReferences.h"
#include "options/GameOptions.h"
#include "persistence/DataStorage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "progression/DailyTasksHandler.h"
#include "progression/Experience.h"

namespace {

using Source::Scripts::BattlePass::Experience;
using Source::Scripts::DailyTasks::DailyTaskType;
using Source::Scripts::DailyTasks::DailyTasksHandler;
using Source::Scripts::Inventory::Currency;
using Tavrin::Localization::LocalizationController;

Source::Scripts::DataStorage::DataStorage& Store() { return Source::Scripts::DataStorage::DataStorage::Instance(); }

// The game mode with its verdict handed to it: the test sets won, and the end of the round reads
// it through isLocalPlayerWinner, so no points have to be played out to get a win or a loss.
class Logic : public zn_GameModeLogic {
 public:
  bool won = false;
  void OnLocalPoint(int, Team) override {}
  bool isLocalPlayerWinner() const override { return won; }
};

// Each test runs Play to reach the finished round, reads the result through Panel, and calls Leave
// when it needs another battle afterwards. Saved values such as the coin balance carry on from one
// battle to the next within a test, so tests compare against readings taken just before.
class GameFinishTest : public Testing::BattleFixture {
 protected:
  GameFinishTest() {
    // The menu scene is replaced by a counter, so a return to the menu shows as one more load and
    // nothing of the real menu is built.
    Engine::SceneManager::Register("MainMenu", [this] { ++menuLoads_; });
    // Tasks that the match advances: five wins, two matches, fifty kills.
    Store().Save("DTK", std::string("2;0;0;5;False\n9;3;0;2;False\n8;2;0;50;False\n"));
  }

  // The match services of a battle of `mode` with the battle's views; the player has `kills`,
  // `deaths` and `score` and plays `seconds` before the round finishes.
  void Play(GameMode mode, bool won, int kills, int deaths, int score, float seconds, int mission = 1) {
    BattleData::Current().currentGameMode = mode;
    BattleData::Current().currentMissionNumber = mission;
    OfflineMatchRoom::Create({mode, "Town", mission, true, true});
    auto& services = Engine::GameObject::Create("MatchServices");
    auto& manager = services.AddComponent<zn_GameManager>();
    services.AddComponent<zn_UIReferences>();
    services.AddComponent<zn_KillFeed>();
    services.AddComponent<zn_MatchTimeManager>();
    Source::Scripts::UI::AttachBattleViews(services, Source::Scripts::Maps::MapData{});
    auto& logic = services.AddComponent<Logic>();
    logic.won = won;
    // A failed assertion here returns from Play only, not from the test that called it, so the
    // checks after the call would still run on a battle that never finished.
    ASSERT_TRUE(manager.IsGameMode(mode, logic));
    // Kills, deaths and score are posted before the round finishes because the panel works out the
    // ratio and the experience from them at that moment.
    zn_Extensions::PostKill(kills);
    zn_Extensions::PostDeath(deaths);
    zn_Extensions::PostScore(score);
    manager.SetGameState(MatchState::Playing);
    // The clock really advances here, and these seconds are part of the pay: the experience grows
    // with the time played.
    Seconds(seconds);
    zn_MatchTimeManager::Instance()->FinishRound();
    Frames(1);
  }
  // The battle's objects go, as when its scene is left.
  void Leave() {
    // Destroying the object that carries the services takes its components with it. The frame
    // afterwards lets that happen before another Play creates a new set, so that Panel finds the
    // new panel and not the old one.
    Engine::Destroy(zn_GameManager::Instance()->gameObject());
    Frames(1);
  }
  zn_GameFinish& Panel() { return *world_->FindObjectOfType<zn_GameFinish>(); }
  // Gives -1 when no current task is of this kind, so a missing task cannot pass for one with no
  // progress.
  static int TaskProgress(DailyTaskType kind) {
    for (const auto& task : DailyTasksHandler::Instance().CurrentTasks()) {
      if (task.type == kind) return task.Progress;
    }
    return -1;
  }

  int menuLoads_ = 0;
};

TEST_F(GameFinishTest, TheBattlePaysByModeAndResult) {
  const zn_GameData& data = zn_GameData::InstanceOrDefaults();
  const ScoreRewards& rewards = data.ScoreReward;
  struct Case {
    const char* name;
    GameMode mode;
    bool won;
    int kills, deaths, score;
    int coins;
    std::string ratio;
  };
  // Mission 1 is also the default mission of Play, so the expected coins and the battle played
  // belong to the same mission. Change both together.
  const int missionCoins = data.MissionsData.at(1).Reward;
  for (const Case& c : {
           // The last column is the kill and death ratio as text: 8 kills and 2 deaths give 4, no
           // deaths leave the kills as they are (3 and 0 give 3), and no kills give the deaths as
           // a negative number (0 and 4 give -4).
           Case{"free-for-all won", GameMode::FFA, true, 8, 2, 400, data.CoinsAfterMultiplayerWin, "4"},
           Case{"free-for-all lost", GameMode::FFA, false, 3, 0, 150, data.CoinsAfterMultiplayerLose, "3"},
           Case{"team fight lost", GameMode::TDM, false, 0, 4, 0, data.CoinsAfterMultiplayerLose, "-4"},
           Case{"mission won", GameMode::MS, true, 6, 0, 300, missionCoins, "6"},
           Case{"mission lost: the mission's coins all the same", GameMode::MS, false, 1, 1, 50, missionCoins, "1"},
       }) {
    SCOPED_TRACE(c.name);
    // The cases run in one test and each adds to the same totals, so only the differences from
    // these readings are compared.
    const int coinsBefore = Currency::Balance();
    const int experienceBefore = Experience::Points();
    const int battlesBefore = Source::Scripts::Settings::GameOptions::BattleCount();
    Play(c.mode, c.won, c.kills, c.deaths, c.score, 7.0f);
    ASSERT_TRUE(Panel().IsShown());
    // The 7 is the number of seconds passed to Play and must change with it. The first case
    // expects 400 for the score, 7 times the pay per second and the win bonus; the second expects
    // 150 and the time alone, as a lost battle has no bonus.
    const int experience = c.score + 7 * rewards.ScorePerTimePlayed + (c.won ? rewards.ScoreForWinMatch : 0);
    EXPECT_EQ(Currency::Balance() - coinsBefore, c.coins);
    EXPECT_EQ(Experience::Points() - experienceBefore, experience);
    EXPECT_EQ(Source::Scripts::Settings::GameOptions::BattleCount(), battlesBefore + 1);
    EXPECT_EQ(BattleData::Current().matchResult, c.won ? MatchResult::Win : MatchResult::Lose);
    EXPECT_EQ(Panel().KDRText().Text(), c.ratio);
    EXPECT_EQ(Panel().TotalScoreText().Text(), std::to_string(experience) + " " + LocalizationController::Get("ui.xp"));
    EXPECT_EQ(Panel().CoinsText().Text(), std::to_string(c.coins));
    EXPECT_EQ(Panel().TripleCoinsText().Text(), std::to_string(3 * c.coins));
    Leave();
  }
}

TEST_F(GameFinishTest, TheDailyTasksCountTheMatch) {
  Play(GameMode::FFA, true, 0, 0, 0, 1.0f);
  EXPECT_EQ(TaskProgress(DailyTaskType::EndMatch), 1);
  EXPECT_EQ(TaskProgress(DailyTaskType::VictoryMatch), 1);
  // The third number of a line is the progress: it goes from 0 to 1 for the win and the match,
  // while the kill task stays at 0 because no kills were posted. Reading the stored text shows
  // that the progress was saved and not just held in memory.
  EXPECT_EQ(Store().GetString("DTK"), "2;0;1;5;False\n9;3;1;2;False\n8;2;0;50;False\n");
}

TEST_F(GameFinishTest, TheTriplingOfferNeedsAnAdvertAndPaysOnce) {
  Play(GameMode::FFA, true, 1, 1, 50, 1.0f);
  EXPECT_FALSE(Panel().TripleButton().ActiveSelf()) << "no advert service: no offer";
  Leave();

  std::function<void()> finishAdvert;
  // The shower only keeps the callback, so the test decides when the advert counts as watched and
  // can look at the balance before that.
  Currency::SetRewardedAdvertShower([&](std::function<void()> watched) { finishAdvert = std::move(watched); });
  Play(GameMode::FFA, true, 1, 1, 50, 1.0f);
  ASSERT_TRUE(Panel().TripleButton().ActiveSelf());
  const int coins = Panel().Summary().reward.count;
  const int balance = Currency::Balance();
  Panel().TripleButton().Click();
  ASSERT_TRUE(finishAdvert);
  EXPECT_EQ(Currency::Balance(), balance) << "nothing before the advert was watched";
  finishAdvert();
  // The battle's coins were already paid when the round finished, so tripling adds two more
  // shares: with 100 coins the balance grows by 200 and the panel shows 300.
  EXPECT_EQ(Currency::Balance(), balance + 2 * coins);
  EXPECT_FALSE(Panel().TripleButton().ActiveSelf());
  EXPECT_EQ(Panel().CoinsText().Text(), std::to_string(3 * coins));
  finishAdvert();  // a second report of the same advert
  EXPECT_EQ(Currency::Balance(), balance + 2 * coins);
}

TEST_F(GameFinishTest, TheBackKeyLeavesAtOnceAndTheCountdownAfterAMinute) {
  Play(GameMode::TDM, false, 0, 0, 0, 1.0f);
  input_->KeyTap(Engine::KeyCode::Escape);
  Frames(2);
  EXPECT_EQ(menuLoads_, 1) << "the back key leaves";

  Play(GameMode::TDM, false, 0, 0, 0, 1.0f);
  EXPECT_EQ(Panel().ReturnText().Text(), LocalizationController::Get("ui.result.returnin", 60));
  // The countdown began at 60 when the panel appeared. After 59 seconds the count is still the 1
  // left by the back key, and 2 seconds more take it past the minute and make it 2.
  Seconds(59.0f);
  EXPECT_EQ(menuLoads_, 1) << "a minute to look at the results";
  Seconds(2.0f);
  EXPECT_EQ(menuLoads_, 2) << "then back to the menu";
}

}  // namespace
