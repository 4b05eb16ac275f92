/*
 * Loads the promotions and the games list from a dev server process, loads them again after that
 * server has stopped, and checks how a picture download gives up. StartLoading fills the settings
 * and starts both loads, and the tests then step frames with RunUntil until the state they wait
 * for appears. Preferences live in a temporary directory that outlasts Restart, which is how the
 * second start finds what the first one stored. The download tests run the texture routine
 * directly on the ticker and judge it by its callbacks, the log and game time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigStorage.h"
#include "config/DeploymentSettings.h"
#include "framework/TickerController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "promo/TextureHelper.h"
#include "server/HttpFixture.h"
#include "startup/EntryPoint.h"
#include "services/StepsLoader.h"
#include "support/TempDir.h"
#include "sync/SyncDataStorage.h"

namespace {

using Tavrin::Startup::EntryPoint;

class NullController : public Tavrin::Startup::IStartupController {
 public:
  void StopAllRoutines() override {}
};

class PromoHttpTest : public Testing::HttpFixture {
 protected:
  PromoHttpTest() {
    Source::Scripts::Data::InstallExternalHooks();
    OpenPrefs(prefs_.Path());
  }
  // Restart resets process state, so a test has to call this again afterwards. The settings go in
  // before the two loads that follow them, and `root` needs its trailing slash from the caller.
  void StartLoading(const std::string& root) {
    auto deployment = Tavrin::Configs::DeploymentSettings::Instance();
    deployment.RootAddress = root;
    Tavrin::Configs::DeploymentSettings::Override(deployment);
    Dal::Settings::SetMyStore(::Store::Unknown);
    Dal::Settings::SetMyGameType(121);
    Dal::Settings::SetMyLanguage(Orvane::Core::Language::English);
    EntryPoint::Config().Load();
    EntryPoint::SyncData().Load(loader_);
  }
  // Searching with rfind from position 0 can only match at the start of the path, so this is a
  // prefix test, and each match adds 1 to the sum.
  std::size_t PictureRequests(const Testing::DevServerProcess& server) {
    std::size_t n = 0;
    for (const auto& r : const_cast<Testing::DevServerProcess&>(server).Requests()) {
      n += r.at("path").get<std::string>().rfind("/pictures/", 0) == 0;
    }
    return n;
  }
  Testing::TempDir prefs_;
  NullController controller_;
  Tavrin::Startup::StepsLoader loader_{controller_};
};

TEST_F(PromoHttpTest, NewsPicturesAreStoredAndShownAgainOnAStartWithoutTheServer) {
  auto& server = StartServer();
  StartLoading(server.Address() + "/");
  auto& sync = EntryPoint::SyncData();
  ASSERT_TRUE(RunUntil([&] { return sync.IsLoaded() && sync.OurGames().Ready(); }, 0.05f));
  ASSERT_TRUE(sync.CrossPromo().PromoTexture());
  const int width = sync.CrossPromo().PromoTexture()->width;
  const int height = sync.CrossPromo().PromoTexture()->height;
  EXPECT_EQ(PictureRequests(server), 4u) << "the item's two pictures and the two game icons";
  // The address is copied while the server still runs, so the second start asks the same place and
  // finds nobody there.
  const std::string root = server.Address() + "/";
  server.Stop();

  Restart();
  Engine::LogCapture log;
  StartLoading(root);
  auto& later = EntryPoint::SyncData();
  ASSERT_TRUE(RunUntil([&] { return later.CrossPromo().Ready() && later.OurGames().Ready(); }, 0.1f));
  EXPECT_TRUE(log.Contains("[SyncDataStorage::CheckingLoadTimeout]"));
  EXPECT_TRUE(log.Contains("[ConfigLoadController::Loading] Error: ")) << "the server is really gone";
  ASSERT_TRUE(later.CrossPromo().CurrentPromo());
  EXPECT_EQ(later.CrossPromo().CurrentPromo()->Id, 2);
  ASSERT_TRUE(later.CrossPromo().PromoTexture());
  EXPECT_EQ(later.CrossPromo().PromoTexture()->width, width);
  EXPECT_EQ(later.CrossPromo().PromoTexture()->height, height);
  EXPECT_TRUE(later.CrossPromo().ButtonTexture());
  EXPECT_FALSE(log.Contains("Picture link is not valid")) << "nothing is downloaded again";
  EXPECT_EQ(later.OurGames().Icons().size(), 2u);
}

TEST_F(PromoHttpTest, MissingPictureIsTriedTenTimesFiveSecondsApart) {
  auto& server = StartServer();
  Engine::LogCapture log;
  bool failed = false;
  bool got = false;
  const double started = Engine::Time::GameTime();
  auto download = Tavrin::Utils::TickerController::Instance().StartRoutine(Tavrin::Utils::TextureHelper::DownloadTexture(
      server.Url("/pictures/none.png"), [&](Tavrin::PersistentTypes::Texture) { got = true; }, [&] { failed = true; }));
  ASSERT_TRUE(RunUntil([&] { return !download.IsRunning(); }, 0.5f));
  EXPECT_TRUE(failed);
  EXPECT_FALSE(got);
  EXPECT_EQ(log.Count(" " + server.Url("/pictures/none.png")), 10u) << "one failure line per attempt";
  // Ten pauses of 5 s give 50 s, so the last attempt is followed by a pause too; nine gaps between
  // ten attempts would give only 45. The small allowance covers floating-point rounding of the
  // summed frames.
  EXPECT_GE(Engine::Time::GameTime() - started, 50.0 - 1e-6);
}

TEST_F(PromoHttpTest, PictureThatIsNotAnImageFailsLikeAMissingOne) {
  auto& server = StartServer();
  server.Control({{"route", "pictures/news_1.png"}, {"garbage", "1"}});
  bool failed = false;
  auto download = Tavrin::Utils::TickerController::Instance().StartRoutine(Tavrin::Utils::TextureHelper::DownloadTexture(
      server.Url("/pictures/news_1.png"), {}, [&] { failed = true; }));
  ASSERT_TRUE(RunUntil([&] { return !download.IsRunning(); }, 1.0f));
  EXPECT_TRUE(failed);
}

}  // namespace
