/*
 * Runs the start-up's data loading over HTTP against a local server process, from the download of
 * the configuration to the filled settings, promotion and game stores. The fixture keeps
 * preferences in a temporary directory and points the process-wide settings at the server. Each
 * test then starts the loading, or the whole start scene, and steps frames until a condition
 * holds. The stores are reached through static accessors of EntryPoint, so a second start within
 * one test goes through Restart(). The last tests serve a raised minimum version and check how the
 * block shows before and after the menu opens.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigStorage.h"
#include "config/DeploymentSettings.h"
#include "persistence/StoreKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "server/HttpFixture.h"
#include "startup/EntryPoint.h"
#include "services/ExternalHelper.h"
#include "services/MessageWindows.h"
#include "startup/StartupController.h"
#include "startup/StartupScenes.h"
#include "services/StepsLoader.h"
#include "support/TempDir.h"
#include "sync/SyncDataStorage.h"

namespace {

using Tavrin::Startup::EntryPoint;

class NullController : public Tavrin::Startup::IStartupController {
 public:
  void StopAllRoutines() override { ++stops; }
  int stops = 0;
};

class SyncHttpTest : public Testing::HttpFixture {
 protected:
  SyncHttpTest() {
    Source::Scripts::Data::InstallExternalHooks();
    // Preferences go to this test's own directory, so a first-enter flag or picture stored by
    // another test can't change what a start does.
    OpenPrefs(prefs_.Path());
  }

  // The configuration server and the server client's settings as the start-up leaves them.
  void PointAt(const Testing::DevServerProcess& server) {
    // The instance is copied, changed in one field and handed back through Override, so the other
    // deployment values keep what they had.
    auto deployment = Tavrin::Configs::DeploymentSettings::Instance();
    deployment.RootAddress = server.Address() + "/";
    Tavrin::Configs::DeploymentSettings::Override(deployment);
    Dal::Settings::SetMyStore(::Store::Unknown);
    Dal::Settings::SetMyGameType(121);
    Dal::Settings::SetMyLanguage(Orvane::Core::Language::English);
  }
  void StartLoading(const Testing::DevServerProcess& server) {
    PointAt(server);
    // These calls merely begin the work; a test has to step frames, as with RunUntil, before it
    // can read the results.
    EntryPoint::Config().Load();
    EntryPoint::SyncData().Load(loader_);
  }
  // A copy of the dev server's data, to change for one test.
  std::filesystem::path ServerData() {
    // Without an overwrite option the copy throws when a file already exists in the target, so a
    // test may call this once.
    std::filesystem::copy(std::filesystem::path(KORVEX_CONTENT_DIR) / "DevServer", data_.Path(),
                          std::filesystem::copy_options::recursive);
    return data_.Path();
  }
  Testing::DevServerProcess& Serve(const std::filesystem::path& dir) {
    Testing::DevServerProcess::Options options;
    options.dataDir = dir;
    return StartServer(options);
  }

  Testing::TempDir prefs_;
  Testing::TempDir data_;
  NullController controller_;
  // Declared after controller_ because members are built in order of declaration and the loader is
  // given the controller.
  Tavrin::Startup::StepsLoader loader_{controller_};
};

TEST_F(SyncHttpTest, FirstStartFillsEverythingAndStoresItForTheNext) {
  auto& server = StartServer();
  StartLoading(server);
  auto& sync = EntryPoint::SyncData();
  ASSERT_TRUE(RunUntil([&] { return sync.IsLoaded() && sync.OurGames().Ready(); }, 0.05f));
  ASSERT_TRUE(sync.Settings().Values);
  EXPECT_EQ(sync.Settings().Values->WendaroRewardInterval, 24);
  EXPECT_EQ(Dal::Settings::WebHost(), server.Address() + "/") << "the game server named by the configuration";
  EXPECT_EQ(Dal::Settings::NewsKit(), 4242);
  EXPECT_TRUE(sync.MainPromo().Ready());
  EXPECT_EQ(sync.MainPromo().Link(), "https://example.org/korvex/portal");
  ASSERT_TRUE(sync.CrossPromo().CurrentPromo());
  EXPECT_EQ(sync.CrossPromo().CurrentPromo()->Id, 2) << "the lowest priority of the games not installed";
  EXPECT_TRUE(sync.CrossPromo().IsReward());
  ASSERT_TRUE(sync.CrossPromo().PromoTexture());
  EXPECT_GT(sync.CrossPromo().PromoTexture()->width, 0);
  EXPECT_TRUE(sync.CrossPromo().ButtonTexture());
  EXPECT_EQ(sync.OurGames().Infos().size(), 2u);
  EXPECT_EQ(sync.OurGames().Icons().size(), 2u);
  for (const auto& [game, icon] : sync.OurGames().Icons()) EXPECT_TRUE(icon) << game;
  EXPECT_EQ(sync.CrossPromo().Saves().Promos().size(), 3u);
  // The default of 1 makes a missing key fail the check: a 0 can come from the store alone.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tavrin::StoreKeys::SyncFirstEnter, 1), 0);
  EXPECT_FALSE(Engine::PlayerPrefs::GetString("promo_picture_v1_2").empty());
  EXPECT_FALSE(Engine::PlayerPrefs::GetString(Tavrin::StoreKeys::LastGames).empty());
}

TEST_F(SyncHttpTest, SlowServerIsWaitedForOnTheFirstStartAndGivenThreeSecondsLater) {
  auto& server = StartServer();
  // The delay is in real milliseconds, while each frame moves the game clock on by 0.1 s however
  // quickly it runs. Waiting out 600 ms therefore takes more than 100 frames, which is the 10 s of
  // game time checked below.
  server.Control({{"route", "api/Game/Get/BaseInfo"}, {"delay_ms", "600"}});
  StartLoading(server);
  ASSERT_TRUE(RunUntil([&] { return EntryPoint::SyncData().IsLoaded(); }, 0.1f));
  EXPECT_GT(Engine::Time::GameTime(), 10.0) << "the answer came well after 3 s of game time";
  ASSERT_TRUE(EntryPoint::SyncData().CrossPromo().CurrentPromo());
  ASSERT_TRUE(RunUntil([&] { return EntryPoint::SyncData().OurGames().Ready(); }, 0.1f));

  // The next start: the same slow server.
  Restart();
  Engine::LogCapture log;
  StartLoading(server);
  auto& sync = EntryPoint::SyncData();
  const double started = Engine::Time::GameTime();
  ASSERT_TRUE(RunUntil([&] { return sync.CrossPromo().Ready(); }, 0.1f));
  // The small tolerance allows for rounding when some thirty steps of 0.1 s are added up.
  EXPECT_GE(Engine::Time::GameTime() - started, 3.0 - 1e-6);
  EXPECT_TRUE(log.Contains("[SyncDataStorage::CheckingLoadTimeout]"));
  ASSERT_TRUE(sync.CrossPromo().CurrentPromo());
  EXPECT_EQ(sync.CrossPromo().CurrentPromo()->Id, 2);
  EXPECT_TRUE(sync.CrossPromo().PromoTexture()) << "the stored picture";
  ASSERT_TRUE(RunUntil([&] { return sync.OurGames().Ready(); }, 0.1f));
  EXPECT_EQ(sync.OurGames().Icons().size(), 2u);

  // The late answer arrives and is ignored: the loading was abandoned.
  const std::size_t requests = server.Requests().size();
  Seconds(5.0f, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == requests && client_.Pending() == 0; }, 0.1f));
  EXPECT_FALSE(sync.IsLoaded());
  EXPECT_FALSE(sync.MainPromo().Ready()) << "the portal promotion needs this start's settings";
  EXPECT_FALSE(log.Contains("[SyncDataStorage::Loading] loaded"));
}

TEST_F(SyncHttpTest, EmptyNewsListIsLoggedAndTheLoadingFinishes) {
  const auto dir = ServerData();
  // Settings are present, so the loading can finish; each empty list costs an error line, and the
  // cross promotion stays not ready.
  Testing::WriteFile(dir / "api/Game/Get/BaseInfo.json",
                     R"({"error": 0, "News": [], "OurGames": [], "Settings": {"short_name": "korvex"}})");
  auto& server = Serve(dir);
  Engine::LogCapture log;
  StartLoading(server);
  ASSERT_TRUE(RunUntil([&] { return EntryPoint::SyncData().IsLoaded(); }, 0.05f));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[SyncDataStorage::Loading] no news"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[SyncDataStorage::Loading] no ourGames"));
  EXPECT_FALSE(EntryPoint::SyncData().CrossPromo().Ready());
}

// The whole start scene with a configuration whose minimum version is above this build's.
class BlockedStartTest : public SyncHttpTest {
 protected:
  Testing::DevServerProcess& ServeMinimum(const std::string& minVersion) {
    const auto dir = ServerData();
    Testing::WriteFile(dir / "Config_QM5_Unknown.json",
                       R"({"AspHost1": "${SERVER}/", "MinVersion": ")" + minVersion + R"("})");
    auto& server = Serve(dir);
    PointAt(server);
    Source::Scripts::Startup::RegisterStartupScenes();
    return server;
  }
  Source::Scripts::Startup::UpdatePopup* Popup() {
    auto* controller = Engine::World::Current().FindObjectOfType<Source::Scripts::Startup::StartupController>(true);
    // Null when the current world has no StartupController, so the test checks the result before
    // it dereferences it.
    return controller ? controller->GetUpdatePopup() : nullptr;
  }
};

TEST_F(BlockedStartTest, BlockWhileTheStartSceneIsUpKeepsItsPopupAndNeverLoadsTheMenu) {
  ServeMinimum("1.0.1");
  Engine::SceneManager::LoadSceneImmediate("First");
  // Short frames: the download ends long before the progress bar would have finished.
  ASSERT_TRUE(RunUntil([&] { return EntryPoint::SyncData().NotSupportedVersion; }, 0.001f));
  // Gives a scene change ample game time, so finding "First" still active shows that the block,
  // not a short wait, kept the menu away.
  Seconds(5.0f, 0.05f);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "First");
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->gameObject().ActiveSelf());
}

// Counts requests for the update window and ignores the other messages, so the test sees the call
// without a real window. Being a component too, it lives as long as the object it is added to.
class RecordingWindows : public Engine::Component, public Source::Scripts::UI::IMessageWindows {
 public:
  void ShowNewsWindow() override {}
  void ShowUpdatePopupWindow() override { ++updatePopups; }
  void ShowCoinsRewardPopup(int, const std::string&, std::function<void()>) override {}
  void ShowGlobalMessage(const std::string&) override {}
  int updatePopups = 0;
};

TEST_F(BlockedStartTest, BlockAfterTheMenuOpenedShowsThePopupWindowOverIt) {
  auto& server = ServeMinimum("2.0");
  server.Control({{"delay_ms", "400"}});  // the configuration arrives after the menu
  Engine::GameObject& holder = Engine::GameObject::Create("Windows");
  // The test goes from "First" to "MainMenu"; the holder must outlive both scene loads, as the
  // windows reference is read after them.
  holder.DontDestroyOnLoad();
  auto& windows = holder.AddComponent<RecordingWindows>();
  Tavrin::ExternalHelper::SetMessageWindows(windows, windows);
  Engine::SceneManager::LoadSceneImmediate("First");
  ASSERT_TRUE(RunUntil([] { return Engine::SceneManager::ActiveSceneName() == "MainMenu"; }, 1.0f / 60.0f));
  EXPECT_FALSE(EntryPoint::SyncData().NotSupportedVersion) << "the configuration is still on its way";
  ASSERT_TRUE(RunUntil([&] { return EntryPoint::SyncData().NotSupportedVersion; }, 1.0f / 60.0f));
  EXPECT_EQ(windows.updatePopups, 1);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace
