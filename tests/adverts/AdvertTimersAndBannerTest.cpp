/*
 * Checks the rest period of the coins advert and the banner that follows scene changes. The timer
 * test moves clock_ and Seconds by matching amounts, first to just short of the 30-second period
 * and then past it. The banner test raises SceneLoaded itself instead of loading scenes, and
 * counts the calls that reach a scripted adapter.
 */
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "AdvertsFixture.h"
#include "adverts/AdsBannerDisplayer.h"
#include "adverts/AdvertForCoinsTimer.h"
#include "adverts/ShowBannerAssistant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "match/BattleData.h"

namespace {

using Source::Scripts::Advert::AdsBannerDisplayer;
using Source::Scripts::Advert::AdvertForCoinsTimer;
using Testing::ScriptedAdsAdapter;

class AdvertTimersTest : public Testing::AdvertsFixture {};

TEST_F(AdvertTimersTest, TheCoinsAdvertRestsAfterTheQuotaUntilThePeriodEndsOrABattleWasPlayed) {
  // The shipped game data lets two coins adverts in a row.
  AdvertForCoinsTimer timer(30.0f);
  int ended = 0;
  const Engine::Subscription onEnd = timer.OnEndWaiting().Subscribe([&ended] { ++ended; });
  EXPECT_TRUE(timer.IsCanShowCoinsAdvert());
  timer.AdvertWasShowing();
  EXPECT_TRUE(timer.IsCanShowCoinsAdvert());
  timer.AdvertWasShowing();
  EXPECT_FALSE(timer.IsCanShowCoinsAdvert()) << "the second watched advert closes the quota";
  // 29 seconds leave the wait one second short; the next 2 bring it to 31, past the 30.
  clock_->Advance(29);
  Seconds(29.0f);
  EXPECT_FALSE(timer.IsCanShowCoinsAdvert());
  EXPECT_EQ(ended, 0);
  clock_->Advance(2);
  Seconds(2.0f);
  EXPECT_TRUE(timer.IsCanShowCoinsAdvert());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(timer.WatchedAdsCount(), 0);

  timer.AdvertWasShowing();
  timer.AdvertWasShowing();
  ASSERT_TRUE(timer.IsWaiting());
  // A stored match result is what marks the coming menu entry as a return from a battle.
  BattleData::Current().matchResult = MatchResult::Win;
  timer.EnterToMenu();
  EXPECT_TRUE(timer.IsCanShowCoinsAdvert()) << "back from a battle: the wait ends at once";
  EXPECT_FALSE(timer.IsWaiting());
  // Longer than the 30-second period, so a wait left running would end in here and raise the count
  // to 3.
  Seconds(40.0f);
  EXPECT_EQ(ended, 2) << "the stopped wait does not end a second time";

  BattleData::Current().matchResult = MatchResult::None;
  // No advert was watched since the last wait ended, so this wait comes from the menu entry alone
  // and not from a used-up quota.
  timer.EnterToMenu();
  EXPECT_TRUE(timer.IsWaiting()) << "opening the menu without a battle starts a wait";
}

TEST_F(AdvertTimersTest, TheBannerFollowsTheScenesWithinOneObservation) {
  ScriptedAdsAdapter adapter;
  AdsBannerDisplayer::Init(adapter);
  // Captures only from here, after the first Init, so the message must come from the second.
  Engine::LogCapture log;
  AdsBannerDisplayer::Init(adapter);
  EXPECT_TRUE(log.Contains(":: [AD banner] is init earlier"));

  Engine::GameObject::Create("Assistant").AddComponent<Source::Scripts::Advert::ShowBannerAssistant>();
  Engine::SceneManager::SceneLoaded().Raise("MainMenu");
  EXPECT_EQ(adapter.Count("ShowBanner"), 0) << "the observation shows it, not the request";
  Seconds(1.1f);
  EXPECT_EQ(adapter.Count("ShowBanner"), 1);
  EXPECT_TRUE(AdsBannerDisplayer::IsDisplayed());
  Engine::SceneManager::SceneLoaded().Raise("Town");
  EXPECT_EQ(adapter.Count("HideBanner"), 1) << "hidden at once";
  // Town has already hidden the banner, so a show caused by this scene would raise the count to 2.
  Engine::SceneManager::SceneLoaded().Raise("First");
  Seconds(2.0f);
  EXPECT_EQ(adapter.Count("ShowBanner"), 1) << "the start scene changes nothing";
  Engine::SceneManager::SceneLoaded().Raise("MainMenu");
  Seconds(1.1f);
  EXPECT_EQ(adapter.Count("ShowBanner"), 2);
}

}  // namespace
