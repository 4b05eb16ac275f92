// The adverts in the whole game: the simulated advert's window is pressed with the mouse as a
// player would, and a battle's start and end show interstitials by the configured rules.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ScriptedGameTest.h"
#include "adverts/AdvertForCoinsTimer.h"
#include "adverts/AdvertisingViewer.h"
#include "adverts/FakeAdsPopup.h"
#include "inventory/Currency.h"
#include "match/BattleData.h"
#include "menus/BaseWindow.h"
#include "menus/WindowManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "platform/presentation/Presentation.h"

namespace Korvex {
namespace {

using Source::Scripts::Advert::FakeAdsPopup;

// Drives whole-game runs from the launch to the main menu, then checks adverts by what a player
// would notice: nodes in view, the active scene, the coin balance and the analytics journal. The
// fixture does the launch in its constructor and finds nodes by name on the popup and window
// layers. Each test first asserts that the menu was reached, because the constructor cannot fail
// the test itself. Time moves only as the tests step the game, so step counts stand for how long
// an advert stays up.
class AdvertsInGameTest : public ScriptedGameTest {
 protected:
  // From the start screen, as a player's launch goes.
  AdvertsInGameTest() : ScriptedGameTest(11, "") {
    // Stops as soon as the menu is active; the cap of 240 steps keeps a launch that never gets
    // there from hanging the run.
    for (int i = 0; i < 240 && Engine::SceneManager::ActiveSceneName() != "MainMenu"; ++i) Step();
  }
  const Engine::UI::Node* PopupNode(const char* name) {
    return app_.Presentation().Layer(Engine::UiLayer::Popups).Find(name);
  }
  const Engine::UI::Node* MenuNode(const char* name) {
    return app_.Presentation().Layer(Engine::UiLayer::Windows).Find(name);
  }
  // The analytics the run sent, as the desktop's journal in the data folder keeps them.
  std::string Journal() const {
    // The file is read afresh on each call, so events sent since the last call are seen. A journal
    // that cannot be opened reads as an empty string, and a search in it then fails the
    // expectation.
    std::ifstream in(data_.Path() / "analytics.jsonl");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(AdvertsInGameTest, APlayerWatchesTheRewardedAdvertByPressingItsButton) {
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  app_.SetPlayerAtScreen(true);
  const int coins = Source::Scripts::Inventory::Currency::Balance();
  // The 50 coins are paid by this callback, not by the request, so the balance checked at the end
  // proves that the advert reached its reward.
  Source::Scripts::Inventory::Currency::TryAddCurrencyForAds([] { Source::Scripts::Inventory::Currency::AddCurrency(50); });
  Step();
  const Engine::UI::Node* popup = PopupNode("FakeAdsPopup");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->ActiveInHierarchy());
  const Engine::UI::Node* ok = PopupNode("OkButton");
  const Engine::UI::Node* reward = PopupNode("RewardButton");
  ASSERT_NE(reward, nullptr);
  EXPECT_FALSE(ok->ActiveInHierarchy());
  // 120 steps outlast the 90 within which the next test's unattended advert ends, so a pop-up
  // still open here is really waiting.
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_TRUE(popup->ActiveInHierarchy()) << "with a player at the screen it waits for a press";
  ClickAt(*reward);
  EXPECT_FALSE(popup->ActiveInHierarchy());
  EXPECT_EQ(Source::Scripts::Inventory::Currency::Balance(), coins + 50);
}

TEST_F(AdvertsInGameTest, ABattlesEndShowsItsInterstitialAndTheMenuLoadsAfterIt) {
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  Engine::LogCapture log;
  BattleData::StartBattle(GameMode::FFA, 0, -1, false);
  for (int i = 0; i < 5; ++i) Step();
  // The capture runs on through the battle's end, so this absence has to be checked before
  // ReturnToMenu logs the same text.
  EXPECT_FALSE(log.Contains("[FakeAdAdapter::ShowInterstitial]")) << "the first battle of a run shows none";
  ASSERT_NE(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  BattleData::ReturnToMenu();
  EXPECT_TRUE(log.Contains("[FakeAdAdapter::ShowInterstitial]"));
  EXPECT_TRUE(FakeAdsPopup::Instance().IsShown());
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_NE(Engine::SceneManager::ActiveSceneName(), "MainMenu") << "the menu waits for the advert";
  // With the 30 steps above this makes 90: the menu must still be held back at 30 and loaded by
  // 90.
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu") << "unattended, the advert ends by itself";
  EXPECT_NE(Journal().find(R"("event":"StartBattle","parameters":{"Mode":"FFA","Mission":"-1","Difficulty":"False")"),
            std::string::npos)
      << Journal();
}

TEST_F(AdvertsInGameTest, TheMenusCoinsAdvertRestsAfterItsQuotaAndItsOfferwallPays) {
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  Step();
  const int coins = Source::Scripts::Inventory::Currency::Balance();
  const Engine::UI::Node* coinsAdvert = MenuNode("AddCoinsButton");
  ASSERT_NE(coinsAdvert, nullptr);
  ASSERT_TRUE(coinsAdvert->ActiveSelf()) << "an advert service is there and the quota is open";
  // Uses up the quota of two by reporting views directly, so no pop-up opens.
  for (int watched = 0; watched < 2; ++watched) Source::Scripts::Advert::AdvertForCoinsTimer::Instance().AdvertWasShowing();
  EXPECT_FALSE(Source::Scripts::Advert::AdvertForCoinsTimer::Instance().IsCanShowCoinsAdvert());
  Source::Scripts::Advert::AdvertForCoinsTimer::Instance().EndWaiting();
  EXPECT_TRUE(coinsAdvert->ActiveSelf()) << "the menu follows the end of the wait";
  ClickAt(*coinsAdvert);
  for (int i = 0; i < 90; ++i) Step();  // the unattended advert ends by itself
  EXPECT_NE(Journal().find(R"("event":"GetAdsCoins")"), std::string::npos) << Journal();
  // The reward's pop-up covers the menu until it is closed.
  auto* windows = Source::Scripts::UI::WindowManager::Instance();
  ASSERT_NE(windows, nullptr);
  while (windows->TopWindow() && windows->TopWindow()->Name() != "MainMenu") {
    windows->HideWindow(windows->TopWindow());
    Step();
  }

  const Engine::UI::Node* wall = MenuNode("OfferWallButton");
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(wall->ActiveInHierarchy()) << "the desktop's simulated offerwall shows its button";
  // A new baseline, as the coins advert has already raised the balance; the offerwall's 200 is
  // measured exactly from here.
  const int beforeWall = Source::Scripts::Inventory::Currency::Balance();
  EXPECT_GT(beforeWall, coins) << "the coins advert paid";
  ClickAt(*wall);
  EXPECT_EQ(Source::Scripts::Inventory::Currency::Balance(), beforeWall + 200);
  EXPECT_NE(Journal().find(R"("event":"oferwall_reward","parameters":{"rewardAmount":"200"})"), std::string::npos);
}

}  // namespace
}  // namespace Korvex
