/*
 * Exercises the cross promotion, the portal reward, the games list and the views that show them,
 * without a server. The fixture replaces the transport with one that notes each address and fails,
 * so a test proves that stored data was enough by finding `sent_` empty. Tests usually store
 * records first, then run Init on the ticker and step a few frames, and only then look at the
 * current item. Rewards are followed through the received ids, the currency balance and the update
 * event, with focus changes, scene loads and game seconds standing for what the player does.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ApplicationProxies.h"
#include "inventory/Currency.h"
#include "framework/TickerController.h"
#include "persistence/StoreKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Scenes.h"
#include "platform/device/InstalledPackages.h"
#include "promoviews/PromoViews.h"
#include "promo/TextureHelper.h"
#include "server/DalSettings.h"
#include "server/Transport.h"
#include "startup/EntryPoint.h"
#include "services/ExternalHelper.h"
#include "services/MessageWindows.h"
#include "support/AnalyticsRecorder.h"
#include "support/EngineFixture.h"
#include "sync/SyncDataStorage.h"

namespace {

using Orvane::News::NewsBaseInfo;
using Orvane::News::NewsInfo;
using Tavrin::Startup::EntryPoint;
using Tavrin::Sync::News::CrossPromoStorage;

// Games of the deployment's package table (content/DeploymentSettings.json); 203 is not in it.
constexpr int kRacers = 201;  // com.korvex.orbitracers
constexpr int kMiner = 202;   // com.korvex.deepminer
constexpr int kHarbour = 203;

// The record fields are 16 bits wide, so ids, games and priorities passed here must fit in that
// range.
NewsBaseInfo Item(int id, int game, int priority) {
  NewsBaseInfo item;
  item.NewsId = static_cast<std::int16_t>(id);
  item.GameId = static_cast<std::int16_t>(game);
  item.Priority = static_cast<std::int16_t>(priority);
  return item;
}

// The promotions with their records and pictures already stored, as after an earlier start, so
// preparing an item needs neither the server nor a download. Links are plain http to another
// machine, which the link opener refuses: following them opens nothing during the tests.
// The menus' side of the messages, recording the reward pop-up it was asked for.
class FakeWindows : public Engine::Component, public Source::Scripts::UI::IMessageWindows {
 public:
  void ShowNewsWindow() override {}
  void ShowUpdatePopupWindow() override {}
  // The callback is kept instead of run, so the test decides when the player closes the pop-up and
  // can check the state before and after.
  void ShowCoinsRewardPopup(int coins, const std::string& message, std::function<void()> onYes) override {
    shownCoins = coins;
    shownMessage = message;
    yes = std::move(onYes);
  }
  void ShowGlobalMessage(const std::string&) override {}
  int shownCoins = 0;
  std::string shownMessage;
  std::function<void()> yes;
};

class PromoTest : public Testing::EngineFixture {
 protected:
  PromoTest() {
    Source::Scripts::Data::InstallExternalHooks();
    Dal::Settings::SetUseCustomTransport(true);
    // The failure callback runs inside the request itself, so a caller has its answer before the
    // call returns. The success callback is left unnamed because no request succeeds here. The
    // lambda captures the fixture to fill `sent_`.
    Dal::Transport::WebController::ExternalRequestToServer() = [this](const Dal::Transport::DataTransportTask& task,
                                                                   Dal::Transport::SuccessCallback,
                                                                   Dal::Transport::FailCallback fail) {
      sent_.push_back(task.Address);
      fail("no server in this test");
    };
    Dal::Settings::SetWebHost("http://127.0.0.1:9/");
    Dal::Settings::SetMyStore(::Store::Unknown);
    Dal::Settings::SetMyGameType(121);
    Dal::Settings::SetMyLanguage(Orvane::Core::Language::English);
    Tavrin::Utils::TickerController::Instance();
  }
  CrossPromoStorage& Promo() { return EntryPoint::SyncData().CrossPromo(); }
  // Writes all five entries for one item: the record, its two picture links and the two pictures.
  // The link entries repeat the links in the record, so the stored pictures match what the record
  // names. Leaving one out would make the item depend on a download.
  void StoreRecord(int id, int game, int coins) {
    NewsInfo record;
    record.Id = static_cast<std::int16_t>(id);
    record.GameId = static_cast<std::int16_t>(game);
    record.ButtonLink = "http://example.org/game/" + std::to_string(game);
    record.ButtonName = "Play " + std::to_string(id);
    record.Note = "Note " + std::to_string(id);
    record.ActivePicture = true;
    record.PictureLink = "https://pictures.example/" + std::to_string(id) + ".png";
    record.ButtonPictureLink = "https://pictures.example/" + std::to_string(id) + "_button.png";
    record.Rewards = {Orvane::News::RewardInfo(Orvane::News::OuterItemType::Soft, 0, coins)};
    auto& saves = Promo().Saves();
    saves.LastPromo.Set(id, record);
    saves.PromoPictureLink.Set(id, record.PictureLink);
    saves.ButtonPictureLink.Set(id, record.ButtonPictureLink);
    saves.PromoPicture.Set(id, Picture());
    saves.ButtonPicture.Set(id, Picture());
  }
  // Two pixels of three channels need 2 * 1 * 3 = 6 bytes, one red and one green pixel. The width
  // of 2 is checked again after a trip through PNG in the games list test.
  static Tavrin::PersistentTypes::Texture Picture() {
    Engine::Image image;
    image.width = 2;
    image.height = 1;
    image.channels = 3;
    image.pixels = {255, 0, 0, 0, 255, 0};
    return std::make_shared<const Engine::Image>(image);
  }
  // StartRoutine begins the preparation and the two frames let any remaining steps finish. Entries
  // that Init should find must be stored before this call.
  void Init(std::vector<NewsBaseInfo> news) {
    Tavrin::Utils::TickerController::Instance().StartRoutine(Promo().Init(std::move(news)));
    Frames(2);
  }
  std::vector<int> Received() { return Promo().Saves().ReceivedIds(); }
  // Any game other than kRacers marks the miner's package as installed, so call this only with
  // kRacers or kMiner; kHarbour has no package to install.
  static void Install(int game) {
    Engine::InstalledPackages::SetInstalled(game == kRacers ? "com.korvex.orbitracers" : "com.korvex.deepminer", true);
  }

  std::vector<std::string> sent_;
};

// The priorities are 5, 1 and 3 for items 1, 2 and 3, so item 2 comes first and item 3 follows
// once item 2 is paid. The list is not given in priority order, so taking the first entry would
// fail.
TEST_F(PromoTest, LowestPriorityNotInstalledIsOfferedThenTheNextAfterItsReward) {
  StoreRecord(1, kRacers, 500);
  StoreRecord(2, kMiner, 300);
  StoreRecord(3, kHarbour, 200);
  Init({Item(1, kRacers, 5), Item(2, kMiner, 1), Item(3, kHarbour, 3)});
  ASSERT_TRUE(Promo().Ready());
  ASSERT_EQ(Promo().CurrentPromo()->Id, 2);
  EXPECT_TRUE(Promo().IsReward());
  EXPECT_TRUE(Promo().PromoTexture());
  EXPECT_TRUE(sent_.empty()) << "stored records and pictures need no server";

  int updates = 0;
  auto counting = Promo().PromoUpdated.Subscribe([&] { ++updates; });
  auto& windows = Engine::GameObject::Create("menus").AddComponent<FakeWindows>();
  // One object serves as both arguments, so it has to be a component as well as an implementation
  // of the message interface.
  Tavrin::ExternalHelper::SetMessageWindows(windows, windows);
  using Source::Scripts::Inventory::Currency;
  const int coinsBefore = Currency::Balance();
  Engine::LogCapture log;
  Promo().OpenLink();  // the game has a package: its install is awaited
  EXPECT_TRUE(log.Contains("[SafeUrl::Open] refused"));
  EXPECT_TRUE(Promo().Seeker().IsSeek());
  EXPECT_EQ(Promo().Saves().Seeking(), 2);
  EXPECT_TRUE(Received().empty());
  // Regaining focus is the moment the install is checked. With the package still absent the wait
  // simply goes on and nothing is recorded as received.
  Tavrin::Utils::FocusProxy::FocusChanged().Raise(true);  // back in the game, not installed yet
  EXPECT_TRUE(Received().empty());

  Install(kMiner);
  Tavrin::Utils::FocusProxy::FocusChanged().Raise(true);
  EXPECT_EQ(Received(), (std::vector<int>{2}));
  EXPECT_FALSE(Promo().IsReward());
  EXPECT_FALSE(Promo().Seeker().IsSeek());
  EXPECT_EQ(Promo().Saves().Seeking(), 0);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Currency::Balance() - coinsBefore, 300) << "the item's reward is granted";
  // The wait ended with the reward, so another focus change finds nothing to pay and the received
  // list stays at one id.
  Tavrin::Utils::FocusProxy::FocusChanged().Raise(true);
  EXPECT_EQ(Received().size(), 1u) << "an item pays once";

  EXPECT_EQ(windows.shownCoins, 300);
  EXPECT_NE(windows.shownMessage.find("<color=#FAC736>"), std::string::npos) << windows.shownMessage;
  ASSERT_TRUE(windows.yes);
  // Closing the message is what moves on to the next item: IsReward was false after the payment
  // and is true again for item 3, and the update count goes from 1 to 2.
  windows.yes();  // the player closes the bonus message
  Frames(2);
  ASSERT_EQ(Promo().CurrentPromo()->Id, 3);
  EXPECT_TRUE(Promo().IsReward());
  EXPECT_EQ(updates, 2) << "the next item tells its subscribers";
}

TEST_F(PromoTest, EveryGameInstalledShowsTheLowestPriorityWithoutReward) {
  StoreRecord(1, kRacers, 500);
  StoreRecord(2, kMiner, 300);
  Install(kRacers);
  Install(kMiner);
  Init({Item(1, kRacers, 5), Item(2, kMiner, 1)});
  ASSERT_TRUE(Promo().Ready());
  EXPECT_EQ(Promo().CurrentPromo()->Id, 2);
  EXPECT_FALSE(Promo().IsReward());
  // Games already installed count as received without a reward, and their ids are recorded in
  // priority order: item 2 with priority 1 before item 1 with priority 5. An item is still
  // returned for display, but with `seek` false.
  EXPECT_EQ(Received(), (std::vector<int>{2, 1}));
  EXPECT_FALSE(Promo().TryGetNextPromo()->seek);
}

// The times add up from the first tap: the second tap comes at 1.0 s, nothing is paid by 2.5 s,
// and the reward is there at 3.5 s.
TEST_F(PromoTest, GameWithoutPackagePaysThreeSecondsAfterTheLinkIsOpened) {
  StoreRecord(3, kHarbour, 200);
  Init({Item(3, kHarbour, 1)});
  ASSERT_TRUE(Promo().IsReward());
  using Source::Scripts::Inventory::Currency;
  const int coinsBefore = Currency::Balance();
  Promo().OpenLink();
  EXPECT_FALSE(Promo().Seeker().IsSeek());
  Seconds(1.0f, 0.1f);
  Promo().OpenLink();  // tapped again while the reward is still waiting
  Seconds(1.5f, 0.1f);
  EXPECT_TRUE(Received().empty());
  Seconds(1.0f, 0.1f);
  EXPECT_EQ(Received(), (std::vector<int>{3}));
  // A separate wait started by the second tap would end at 4.0 s. Running on to 5.5 s gives it
  // time to show up, and the balance still rises by 200, not 400.
  Seconds(2.0f, 0.1f);
  EXPECT_EQ(Currency::Balance() - coinsBefore, 200) << "two taps before the reward pay once";
  Promo().OpenLink();
  Seconds(4.0f, 0.1f);
  EXPECT_EQ(Received().size(), 1u) << "following the link again pays nothing";
  EXPECT_EQ(Currency::Balance() - coinsBefore, 200);
}

TEST_F(PromoTest, AwaitedInstallFoundAtTheNextStartIsRewardedInTheMenu) {
  StoreRecord(2, kMiner, 300);
  StoreRecord(3, kHarbour, 200);
  // Puts the store in the state left by a start that ended while item 2's install was awaited. It
  // must be set before Init, which reads and clears it.
  Promo().Saves().SeekingId.SetValue(2);
  Install(kMiner);
  Engine::SceneManager::Register("First", [] {});
  Engine::SceneManager::Register("MainMenu", [] {});
  // The current scene must be something other than the menu before Init runs, or the test could
  // not tell a reward that waits for the menu from one paid at once.
  Engine::SceneManager::LoadSceneImmediate("First");
  Init({Item(2, kMiner, 1), Item(3, kHarbour, 2)});
  Frames(5);
  EXPECT_TRUE(Received().empty()) << "not before the menu";
  // The stored id is cleared as soon as the install is found, ahead of the reward, which is
  // recorded only after MainMenu has loaded.
  EXPECT_EQ(Promo().Saves().Seeking(), 0);
  Engine::SceneManager::LoadScene("MainMenu");
  Frames(3);
  EXPECT_EQ(Received(), (std::vector<int>{2}));
}

// The same stored wait as in the test before, but without the package: the id goes back to 0,
// nothing is paid, and the item is offered with its reward intact.
TEST_F(PromoTest, AwaitedInstallNotDoneIsForgottenAndOfferedAgain) {
  StoreRecord(2, kMiner, 300);
  Promo().Saves().SeekingId.SetValue(2);
  Init({Item(2, kMiner, 1)});
  EXPECT_EQ(Promo().Saves().Seeking(), 0);
  ASSERT_TRUE(Promo().CurrentPromo());
  EXPECT_TRUE(Promo().IsReward());
}

TEST_F(PromoTest, ItemsWithoutPicturesAreNeverShownAndDamagedStoreEntriesAreSkipped) {
  // The record has a picture link but no button picture link, and that one gap is enough to keep
  // the item from becoming ready.
  NewsInfo bare;
  bare.Id = 4;
  bare.PictureLink = "https://pictures.example/4.png";
  Promo().Saves().LastPromo.Set(4, bare);
  Engine::LogCapture log;
  Init({Item(4, kHarbour, 1)});
  EXPECT_TRUE(log.Contains("[CrossPromoStorage::Init] Button picture link is empty"));
  EXPECT_FALSE(Promo().Ready());

  Engine::PlayerPrefs::SetString(Tavrin::StoreKeys::LastPromos, "{broken");
  Engine::PlayerPrefs::SetString(Tavrin::StoreKeys::ReceivedPromoIds, "[1,");
  Tavrin::Sync::SettingsStorage newsSettings;
  // A new storage is built after the broken text is written, because the one behind Promo() has
  // already been used in this test. Neither cut-off JSON entry may stop it: it has no next item
  // and stays not ready.
  CrossPromoStorage fresh(newsSettings);
  EXPECT_FALSE(fresh.TryGetNextPromo().has_value());
  fresh.LoadLastNews();
  Frames(2);
  EXPECT_FALSE(fresh.Ready());
}

// No record is stored for id 9, so Init has to ask for it. The expected address is the web host
// set by the fixture, with its closing slash, followed by the call's path.
TEST_F(PromoTest, UnknownRecordIsAskedOfTheServerAndAFailedCallShowsNothing) {
  Engine::LogCapture log;
  Init({Item(9, kHarbour, 1)});
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0], "http://127.0.0.1:9/api/News/Get/Alone");
  EXPECT_TRUE(log.Contains("[CrossPromoStorage::Init] CurrentPromo is empty"));
  EXPECT_FALSE(Promo().Ready());
}

class PortalPromoTest : public PromoTest {
 protected:
  // The interval is in hours, as the cases around 24 show; zero and negative values mean that the
  // reward does not come back.
  Orvane::News::NewsSettings Settings(int interval) {
    Orvane::News::NewsSettings s;
    s.WendaroLink = "http://portal.example/";
    s.WendaroRewardInterval = interval;
    s.WendaroRewardType = Orvane::News::OuterItemType::Soft;
    s.WendaroRewardValue = 700;
    return s;
  }
};

TEST_F(PortalPromoTest, RewardComesBackAfterTheIntervalOrOncePerDeviceWithoutOne) {
  clock_->SetLocal(Engine::DateTime::FromCivil(2026, 3, 14, 10, 0, 0));
  {
    // The block ends this storage before the later ones are made, so they can learn of the taken
    // reward only from the preferences.
    Tavrin::Sync::News::MainPromoStorage portal;
    portal.Init(Settings(24));
    ASSERT_TRUE(portal.Ready());
    EXPECT_TRUE(portal.IsRewardReady()) << "never taken";
    std::vector<bool> views;
    portal.OpenLink([&](bool ready) { views.push_back(ready); });
    EXPECT_EQ(views, (std::vector<bool>{false}));
    EXPECT_FALSE(portal.IsRewardReady());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(Tavrin::StoreKeys::MainPromoLastTime), "2026-03-14 10:00:00");
    portal.OpenLink([&](bool ready) { views.push_back(ready); });
    EXPECT_EQ(views.size(), 1u) << "no second reward";
  }
  struct Case {
    Engine::DateTime now;
    int interval;
    bool ready;
  };
  // The reward was taken on 14 March at 10:00:00, so 24 hours end on 15 March at 10:00:00. One
  // second earlier is too soon and the exact moment already counts. Without a positive interval
  // even a year is not enough.
  const Case later[] = {
      {Engine::DateTime::FromCivil(2026, 3, 15, 9, 59, 59), 24, false},
      {Engine::DateTime::FromCivil(2026, 3, 15, 10, 0, 0), 24, true},
      {Engine::DateTime::FromCivil(2027, 3, 15, 10, 0, 0), 0, false},
      {Engine::DateTime::FromCivil(2027, 3, 15, 10, 0, 0), -5, false},
  };
  // Nothing here opens the link, so the stored time stays the same and each case is measured from
  // the same moment.
  for (const Case& c : later) {
    clock_->SetLocal(c.now);
    Tavrin::Sync::News::MainPromoStorage next;  // the next start
    next.Init(Settings(c.interval));
    EXPECT_EQ(next.IsRewardReady(), c.ready) << c.now.ToString() << " interval " << c.interval;
  }
}

// An interval of 0 also appears in the test above, where the reward was refused because it had
// been taken before. Here no time is stored, so the first one is due.
TEST_F(PortalPromoTest, WithoutAnIntervalTheFirstRewardIsStillPaid) {
  Tavrin::Sync::News::MainPromoStorage portal;
  portal.Init(Settings(0));
  EXPECT_TRUE(portal.IsRewardReady());
  EXPECT_EQ(portal.CurrentReward().Value, 700);
  EXPECT_EQ(portal.Link(), "http://portal.example/");
}

TEST_F(PromoTest, GamesListUnchangedSinceTheStoredCopyMakesNoCall) {
  Orvane::News::GameInfo racers;
  racers.Game = kRacers;
  racers.LastUpdate = *Engine::DateTime::Parse("2024-05-01T12:00:00");
  racers.Name = "Orbit Racers";
  racers.Link = "http://example.org/racers";
  racers.PictureData = Tavrin::Utils::TextureHelper::ToBase64Png(Picture());
  Tavrin::Sync::OurGamesStorage::Games stored{{kRacers, racers}};
  Tavrin::PersistentTypes::PersistentObject<Tavrin::Sync::OurGamesStorage::Games>(
      std::string(Tavrin::StoreKeys::LastGames))
      .SetValue(stored);
  Orvane::News::GameBaseInfo entry;
  entry.Game = kRacers;
  entry.LastUpdate = racers.LastUpdate;
  auto& games = EntryPoint::SyncData().OurGames();
  // No frame is stepped before Ready is checked: with a matching update time the routine finishes
  // from the stored copy within StartRoutine.
  Tavrin::Utils::TickerController::Instance().StartRoutine(games.Init({entry}));
  ASSERT_TRUE(games.Ready());
  EXPECT_TRUE(sent_.empty());
  ASSERT_EQ(games.Infos().size(), 1u);
  ASSERT_TRUE(games.Icons().at(kRacers));
  EXPECT_EQ(games.Icons().at(kRacers)->width, 2);

  // A newer record is asked for; a failed call still shows nothing new and stores nothing.
  entry.LastUpdate = entry.LastUpdate.AddDays(1);
  // One day newer than the stored copy, so exactly one request goes out. It fails, and the list
  // stays ready with what it had.
  Tavrin::Utils::TickerController::Instance().StartRoutine(games.Init({entry}));
  Frames(2);
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_TRUE(games.Ready());
}

TEST_F(PromoTest, GamesPopupAndButtonsShowTheStoredState) {
  Orvane::News::GameInfo racers;
  racers.Game = kRacers;
  racers.Name = "Orbit Racers";
  racers.Description = "Arcade racing";
  racers.PictureData = Tavrin::Utils::TextureHelper::ToBase64Png(Picture());
  Tavrin::PersistentTypes::PersistentObject<Tavrin::Sync::OurGamesStorage::Games>(
      std::string(Tavrin::StoreKeys::LastGames))
      .SetValue({{kRacers, racers}});
  // Neither the stored game nor this entry sets an update time, so the two are equal and the
  // stored copy is used.
  Orvane::News::GameBaseInfo entry;
  entry.Game = kRacers;

  auto& menu = Engine::GameObject::Create("Menu");
  auto& gamesButton = menu.AddComponent<Source::Scripts::UI::PromoButton>();
  int opened = 0;
  Source::Scripts::UI::OurGamesButtonHelper::InitOurGamesButton(gamesButton, [&] { ++opened; });
  EXPECT_FALSE(gamesButton.visible);
  Tavrin::Utils::TickerController::Instance().StartRoutine(EntryPoint::SyncData().OurGames().Init({entry}));
  Frames(2);
  EXPECT_TRUE(gamesButton.visible);
  gamesButton.Click();
  EXPECT_EQ(opened, 1);

  auto& popup = menu.AddComponent<Source::Scripts::UI::OurGamesPopup>();
  Testing::AnalyticsRecorder analytics;
  popup.OnShow();
  popup.OnShow();
  // Slot 0 holds the template and slot 1 the only game. A second OnShow that appended without
  // clearing would leave three, whereas the analytics event is meant to count both openings.
  ASSERT_EQ(popup.grid.size(), 2u) << "the template and each game once";
  EXPECT_EQ(popup.grid[1].name, "Orbit Racers");
  EXPECT_EQ(popup.grid[1].description, "Arcade racing");
  EXPECT_TRUE(popup.grid[1].icon);
  EXPECT_EQ(analytics.Count("OurGamesOpen"), 2u);

  StoreRecord(3, kHarbour, 200);
  auto& promoButton = menu.AddComponent<Source::Scripts::UI::CrossPromoButton>();
  promoButton.Init();
  Frames(1);
  EXPECT_FALSE(promoButton.visible) << "hidden until an item is ready";
  // The button was set up before the item existed, so its becoming visible shows that it follows
  // the storage and does not just read it once in Init.
  Init({Item(3, kHarbour, 1)});
  Frames(1);
  EXPECT_TRUE(promoButton.visible);
  EXPECT_TRUE(promoButton.icon);
  EXPECT_TRUE(promoButton.alertActive);
  EXPECT_EQ(promoButton.rewardLabel, "+200 <sprite=0>");
  EXPECT_FALSE(promoButton.titleActive);

  auto& news = menu.AddComponent<Source::Scripts::UI::NewsWindow>();
  news.OnShow(Source::Scripts::UI::NewsWindow::Settings());
  EXPECT_EQ(news.contentText, "Note 3");
  EXPECT_TRUE(news.pictureActive);
  EXPECT_TRUE(news.rewardContainerActive);
  EXPECT_TRUE(news.shortCaptionActive);
  EXPECT_FALSE(news.fullCaptionActive);
  EXPECT_EQ(news.rewardText, "+200 <sprite=0>");
  EXPECT_FALSE(news.shortCaption.empty());
  news.OnButton();  // no package for the game: paid 3 s later
  EXPECT_FALSE(news.shown);
  // The 3.5 s pass the three-second wait with room to spare for rounding in the 0.1 s steps.
  Seconds(3.5f, 0.1f);
  EXPECT_FALSE(promoButton.alertActive) << "the button follows the reward";
  EXPECT_TRUE(promoButton.titleActive);
  // The window takes its state when shown, so it has to be opened again to see the paid item: the
  // reward part is gone and the full caption carries the record's button name.
  news.OnShow(Source::Scripts::UI::NewsWindow::Settings());
  EXPECT_FALSE(news.rewardContainerActive);
  EXPECT_TRUE(news.fullCaptionActive);
  EXPECT_EQ(news.fullCaption, "Play 3");
}

// No frames are stepped, so the failure callback must have run inside StartRoutine; a routine that
// paused before retrying would leave `failed` false here.
TEST_F(PromoTest, RefusedPictureLinkFailsAtOnceWithoutRetrying) {
  bool failed = false;
  bool got = false;
  Engine::LogCapture log;
  Tavrin::Utils::TickerController::Instance().StartRoutine(Tavrin::Utils::TextureHelper::DownloadTexture(
      "file:///etc/passwd", [&](Tavrin::PersistentTypes::Texture) { got = true; }, [&] { failed = true; }));
  EXPECT_TRUE(failed);
  EXPECT_FALSE(got);
  EXPECT_TRUE(log.Contains("[TextureHelper::DownloadTexture] refused file:///etc/passwd"));
}

}  // namespace
