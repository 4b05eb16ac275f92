// The match services: the offline room's properties, the end of a round, the kill feed, the
// HUD hub's fade and notices, and the room helpers.
#include <gtest/gtest.h>

#include "catalogue/GameData.h"
#include "match/OfflineMatchRoom.h"
#include "match/PropertiesKeys.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_UIReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Scenes.h"
#include "support/EngineFixture.h"

namespace {

namespace Key = PropertiesKeys;

// The smallest logic a round needs: points are dropped, and a test sets won to choose the answer
// given when the round finishes.
class Logic : public zn_GameModeLogic {
 public:
  bool won = false;
  void OnLocalPoint(int, Team) override {}
  bool isLocalPlayerWinner() const override { return won; }
};

class MatchServicesTest : public Testing::EngineFixture {
 protected:
  // Replaces parts of the game data before a test body creates a room. The figures differ from one
  // another, so an expected value points to its source: 300 is the general duration, 240 the time
  // of the second mission, and 75 the first TDM goal.
  MatchServicesTest() {
    zn_GameData data = zn_GameData::InstanceOrDefaults();
    data.MatchDurationSecond = 300;
    data.MissionsData = {{120, 10}, {240, 20}};
    GameModesEnabled tdm;
    tdm.gameMode = GameMode::TDM;
    tdm.GameGoalsOptions = {75, 100};
    data.gameModes = {tdm};
    zn_GameData::Override(std::move(data));
  }

  // Builds the match in order: the room first, then the manager, then the services beside it on
  // one object, which the tests reach through Instance(). The returned reference is valid as long
  // as the "Match" object lives.
  zn_GameManager& Services(GameMode mode) {
    OfflineMatchRoom::Create({mode, "Town", 1, false, true});
    auto& object = Engine::GameObject::Create("Match");
    auto& manager = object.AddComponent<zn_GameManager>();
    object.AddComponent<zn_UIReferences>();
    object.AddComponent<zn_KillFeed>();
    object.AddComponent<zn_MatchTimeManager>();
    return manager;
  }
};

TEST_F(MatchServicesTest, TheOfflineRoomCarriesTheBattlesSettings) {
  struct Case {
    GameMode mode;
    int matchTime, goal;
    Team side;
  };
  // TDM takes the general 300 seconds, its first goal option and a side. MS takes 240 from the
  // mission data instead. FFA falls back to the 300 seconds. Neither MS nor FFA is in gameModes,
  // so their goal is 0, and both leave the player without a side.
  const Case cases[] = {{GameMode::TDM, 300, 75, Team::Team1}, {GameMode::MS, 240, 0, Team::None}, {GameMode::FFA, 300, 0, Team::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Engine::EnumName(c.mode));
    // The room is created anew for each case, so the checks also show that the previous case's
    // mode, time, goal and side do not linger.
    OfflineMatchRoom::Create({c.mode, "Town", 1, false, true});
    const auto& room = Engine::OfflineRoom::CustomProperties();
    EXPECT_EQ(Engine::OfflineRoom::Name(), "Offline Room");
    EXPECT_EQ(Engine::OfflineRoom::MaxPlayers(), 10);
    EXPECT_TRUE(Engine::OfflineRoom::IsVisible());
    EXPECT_TRUE(Engine::OfflineRoom::IsOpen());
    EXPECT_EQ(room.at(std::string(Key::MatchTime)), c.matchTime);
    EXPECT_EQ(room.at(std::string(Key::GameMode)), static_cast<int>(c.mode));
    EXPECT_EQ(room.at(std::string(Key::SceneName)), "Town");
    EXPECT_EQ(room.at(std::string(Key::MatchStyle)), static_cast<int>(RoundStyle::OneMacht));
    EXPECT_EQ(room.at(std::string(Key::Goal)), c.goal);
    EXPECT_EQ(room.at(std::string(Key::FriendlyFire)), false);
    EXPECT_EQ(room.at(std::string(Key::MaxPing)), 1000);
    EXPECT_EQ(room.at(std::string(Key::Password)), "");
    EXPECT_EQ(room.at(std::string(Key::WithBots)), false);
    EXPECT_EQ(room.at(std::string(Key::AutoTeamSelection)), true);
    EXPECT_EQ(zn_Extensions::GetPlayerTeam(Engine::OfflineRoom::LocalPlayer()), c.side);
  }
}

TEST_F(MatchServicesTest, FinishingTheRoundRaisesTheEndThenTheWinAndOpensTheSummaryOnce) {
  zn_GameManager& manager = Services(GameMode::TDM);
  auto& logic = Engine::GameObject::Create("Logic").AddComponent<Logic>();
  // Without this registration the manager would have no logic to ask, and the win could not be
  // raised.
  ASSERT_TRUE(manager.IsGameMode(GameMode::TDM, logic));
  // All three handlers write to one list, so the order between different events is checked and not
  // just how often each one fires.
  std::vector<std::string> order;
  auto a = zn_EventHandler::OnRoundEnd().Subscribe([&] { order.push_back("end"); });
  auto b = zn_EventHandler::OnWinRound().Subscribe([&] { order.push_back("win"); });
  auto c = zn_MatchTimeManager::OnGameFinish().Subscribe([&] { order.push_back("summary"); });
  zn_MatchTimeManager& clock = *zn_MatchTimeManager::Instance();
  // The first finish is a win and gives end, win, summary. The second is a loss, so it adds only
  // another end: there is no win to raise, and the summary has already been opened.
  logic.won = true;
  clock.FinishRound();
  logic.won = false;
  clock.FinishRound();
  EXPECT_EQ(order, (std::vector<std::string>{"end", "win", "summary", "end"}));
  EXPECT_EQ(manager.GameState(), MatchState::Finishing);
  EXPECT_FALSE(clock.SightVisible());
}

TEST_F(MatchServicesTest, TheClockRunsOnlyWhilePlayingAndEndsTheMatchWhenItRunsOut) {
  zn_GameManager& manager = Services(GameMode::TDM);
  int ends = 0;
  auto sub = zn_EventHandler::OnRoundEnd().Subscribe([&] { ++ends; });
  zn_MatchTimeManager& clock = *zn_MatchTimeManager::Instance();
  EXPECT_FLOAT_EQ(clock.RemainingTime(), 300.0f);
  // The match is not in Playing yet, so these two seconds must leave the full 300 on the clock.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(clock.RemainingTime(), 300.0f);
  manager.SetGameState(MatchState::Playing);
  // 299 of the 300 seconds pass without an end. The next 1.5 go half a second past zero, yet the
  // clock must read exactly 0 and the end must be raised once, not on every later frame.
  Seconds(299.0f, 0.25f);
  EXPECT_EQ(ends, 0);
  Seconds(1.5f, 0.25f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clock.RemainingTime(), 0.0f);
  // Back to the menu after the final countdown, through a fade.
  bool left = false;
  // Registering the scene under this name lets the test notice the load through a flag.
  Engine::SceneManager::Register("MainMenu", [&] { left = true; });
  // The second beyond the countdown leaves time for the fade.
  Seconds(zn_MatchTimeManager::kFinalCountdownSeconds + 1.0f, 0.25f);
  EXPECT_TRUE(left);
}

TEST_F(MatchServicesTest, TheKillFeedKeepsTheLatestLinesForAWhile) {
  Services(GameMode::FFA);
  zn_KillFeed& feed = *zn_KillFeed::Instance();
  // Seven lines, Bot0 to Bot6, go into a feed whose front must end up as Bot2, so the two oldest
  // are pushed out. Only the last is a headshot, which proves that the newest line sits at the
  // back.
  for (int i = 0; i < 7; ++i) feed.SendKillMessageEvent("Bot" + std::to_string(i), "Player", 3, Team::None, i == 6);
  ASSERT_EQ(feed.Lines().size(), zn_KillFeed::kMaxLines);
  EXPECT_EQ(feed.Lines().front().killer, "Bot2");
  EXPECT_TRUE(feed.Lines().back().byHeadshot);
  // The lines were all sent at the same moment, so one wait just past their lifetime clears them
  // together.
  Seconds(zn_KillFeed::kLineSeconds + 0.1f);
  EXPECT_TRUE(feed.Lines().empty());
  EXPECT_EQ(zn_KillFeed::GetCustomIconIndex("Burn"), 0);
  // An unknown name gives -1 because 0 is already a valid icon index.
  EXPECT_EQ(zn_KillFeed::GetCustomIconIndex("Nothing"), -1);
  // Local kills queue up and are shown one at a time: Bot2 waits behind Bot1 until
  // LocalDisplayDone removes the front, and an empty queue gives null.
  feed.ShowLocalKill({"Player", "Bot1", "Weapon_3", false});
  feed.ShowLocalKill({"Player", "Bot2", "Weapon_3", true});
  EXPECT_EQ(feed.CurrentLocalKill()->Killed, "Bot1");
  feed.LocalDisplayDone();
  EXPECT_EQ(feed.CurrentLocalKill()->Killed, "Bot2");
  feed.LocalDisplayDone();
  EXPECT_EQ(feed.CurrentLocalKill(), nullptr);
}

TEST_F(MatchServicesTest, ScoresAndTheLocalPlayersCounts) {
  Services(GameMode::TDM);
  // Despite its name, SetTeamScore adds to the score: 2 and then 3 make 5, not 3.
  zn_Extensions::SetTeamScore(Team::Team1, 2);
  zn_Extensions::SetTeamScore(Team::Team1, 3);
  zn_Extensions::SetTeamScore(Team::None, 9);  // sides without a score are ignored
  EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team1), 5);
  EXPECT_EQ(zn_Extensions::GetRoomScore(Team::Team2), 0);
  // Kills add up in the same way, so two posts of 1 are read back as 2.
  zn_Extensions::PostKill(1);
  zn_Extensions::PostKill(1);
  zn_Extensions::PostScore(75);
  const auto& player = Engine::OfflineRoom::LocalPlayer();
  EXPECT_EQ(zn_Extensions::GetPlayerProperty(player, Key::Kills), 2);
  EXPECT_EQ(zn_Extensions::GetPlayerProperty(player, Key::Score), 75);
  EXPECT_EQ(zn_Extensions::GetTeamColor(Team::Team2, 0.5f).a, 0.5f);

  zn_UIReferences& hud = *zn_UIReferences::Instance();
  // The argument is the winning side. The local player is on Team1 in a TDM room, so Team1 reads
  // as victory and Team2 as defeat.
  hud.SetFinalText(Team::Team1);
  EXPECT_EQ(hud.FinalText(), "ui.result.victory");
  hud.SetFinalText(Team::Team2);
  EXPECT_EQ(hud.FinalText(), "ui.result.defeat");
  // More notices are added than the hub keeps, so the count must stop at the limit; they then
  // expire by time, as the feed's lines do.
  for (int i = 0; i < 7; ++i) hud.AddLeftNotifier("+" + std::to_string(i));
  EXPECT_EQ(hud.Notices().size(), zn_UIReferences::kMaxNotices);
  Seconds(zn_UIReferences::kNoticeSeconds + 0.1f);
  EXPECT_TRUE(hud.Notices().empty());
}

}  // namespace
