/*
 * Checks the rules of the start-up's data loading without a network: version comparison, the
 * stored user record, and the order, failures and time-out of the loading itself. The loading
 * tests replace the server client's transport with a function that answers at once from a table of
 * routes and records each address asked. ConfigReady() decides when the configuration becomes
 * available, so a test can hold the loading back, let it run or bring the configuration too late.
 * Preferences and EntryPoint state are shared by the whole process, so tests that loop over cases
 * call Restart() before each one.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigStorage.h"
#include "config/GameSettings.h"
#include "framework/TickerController.h"
#include "persistence/StoreKeys.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "server/DalSettings.h"
#include "server/Transport.h"
#include "startup/EntryPoint.h"
#include "services/StepsLoader.h"
#include "server/HttpFixture.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "promo/SettingsStorage.h"
#include "sync/SyncDataStorage.h"
#include "sync/UserData.h"
#include "sync/Version.h"

namespace {

using Tavrin::Startup::EntryPoint;
using Tavrin::Sync::DottedVersion;
using Tavrin::Sync::SyncDataStorage;
using Verdict = SyncDataStorage::VersionVerdict;

TEST(DottedVersionTest, ComparisonAndBlocking) {
  struct Case {
    const char* app;
    const char* min;
    Verdict verdict;
  };
  // Components compare as numbers from the left: 1.10 is above 1.9 because 10 > 9, and 01.4 equals
  // 1.4. When one version runs out first, the shorter is the lower, so 1.2 is blocked by a minimum
  // of 1.2.0 but not the other way round. Invalid covers fewer than two or more than four
  // components, empty parts, signs, spaces, letters and a number beyond the 32-bit range.
  const Case cases[] = {
      {"1.4.0", "1.4.0", Verdict::Allowed},  {"1.4.0", "1.4.1", Verdict::Blocked},
      {"1.4.1", "1.4.0", Verdict::Allowed},  {"1.2", "1.2.0", Verdict::Blocked},
      {"1.2.0", "1.2", Verdict::Allowed},    {"1.10", "1.9", Verdict::Allowed},
      {"1.9.9.9", "2.0", Verdict::Blocked},  {"2.0", "1.99.99.99", Verdict::Allowed},
      {"01.4", "1.4", Verdict::Allowed},     {"1.0.0", "2.0", Verdict::Blocked},
      {"1", "1.0", Verdict::Invalid},        {"1.0", "1.2.3.4.5", Verdict::Invalid},
      {"1.a", "1.0", Verdict::Invalid},      {"1.0", "", Verdict::Invalid},
      {"1..2", "1.0", Verdict::Invalid},     {"-1.2", "1.0", Verdict::Invalid},
      {" 1.2", "1.0", Verdict::Invalid},     {"1.0", "1.2 ", Verdict::Invalid},
      {"1.0.", "1.0", Verdict::Invalid},     {"1.99999999999", "1.0", Verdict::Invalid},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SyncDataStorage::IsBlockVersion(c.app, c.min), c.verdict) << c.app << " with minimum " << c.min;
  }
  EXPECT_EQ(DottedVersion::Parse("1.2.3.4")->Components(), (std::vector<long long>{1, 2, 3, 4}));
}

class UserRecordTest : public Testing::EngineFixture {};

TEST_F(UserRecordTest, EnterNumberCountsStartsAndAFreshRecordTouchesNothing) {
  {
    Tavrin::Sync::UserData never;
    EXPECT_FALSE(never.Initialized());
    // Reading the counter before Init() is a programming error and throws, so a forgotten Init()
    // can't pass for a first start.
    EXPECT_THROW(never.EnterNumber(), std::logic_error);
  }
  EXPECT_EQ(Engine::PlayerPrefs::Store().Count(), 0u) << "no key is written before Init";
  // Each pass builds a new object over the same preferences, so the count of 2 in the second pass
  // can come from nowhere but the store.
  for (int start = 1; start <= 2; ++start) {
    Tavrin::Sync::UserData user;  // one object per run of the game
    user.IsShowedNews = true;
    user.Init();
    EXPECT_EQ(user.EnterNumber().Value(), start);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tavrin::StoreKeys::EnterNumber), start);
    EXPECT_FALSE(user.IsShowedNews) << "reset at every start";
    EXPECT_FALSE(user.IsClaimedFreeOffer().Value());
  }
  Tavrin::Sync::UserData third;
  third.Init();
  // No save call follows: setting the value is enough to write the key, with true stored as the
  // integer 1.
  third.IsClaimedFreeOffer().SetValue(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tavrin::StoreKeys::FreeOfferClaimed), 1);
}

TEST_F(UserRecordTest, SettingsStartWithTheNewsAtTheSecondEnterAndTheShortName) {
  Tavrin::Sync::SettingsStorage settings;
  ASSERT_TRUE(settings.Values);
  EXPECT_EQ(settings.Values->NewsShowEnter, 2);
  EXPECT_EQ(settings.Values->ShortName, "korvex");
  EXPECT_EQ(settings.Values->WendaroRewardInterval, 0);
  // An answer without settings clears the built-in defaults instead of keeping them, so code that
  // reads Values after Init() must check it first.
  settings.Init(std::nullopt);
  EXPECT_FALSE(settings.Values);
}

// The loading against answers given at once by a scripted transport, by route.
class SyncLoadingTest : public Testing::EngineFixture {
 protected:
  SyncLoadingTest() {
    Source::Scripts::Data::InstallExternalHooks();
    Wire(::Store::Unknown);
  }
  // The process state of a fresh start, with the scripted transport installed.
  void Restart(::Store store) {
    // The engine's state is reset first, and Wire() then installs the transport and settings
    // again. The scripted answers_ are kept, so a test can set them before or after the restart.
    Testing::RestartEngine(world_, loop_, clock_);
    sent_.clear();
    controller_.stops = 0;
    Wire(store);
  }
  void Wire(::Store store) {
    // The device gets this test's temporary directory as its data path, so stored files don't
    // outlast the test.
    Engine::Device::Configure({data_.Path(), false, {}});
    Dal::Settings::SetUseCustomTransport(true);
    Dal::Settings::SetMyStore(store);
    Dal::Settings::SetMyGameType(121);
    Dal::Settings::SetMyLanguage(Orvane::Core::Language::English);
    Dal::Transport::WebController::ExternalRequestToServer() = [this](const Dal::Transport::DataTransportTask& task,
                                                                   Dal::Transport::SuccessCallback success,
                                                                   Dal::Transport::FailCallback fail) {
      // Recorded before the lookup, so a call that then fails with "no route" counts as sent too.
      sent_.push_back(task.Address);
      for (const auto& [route, body] : answers_) {
        // Matching the end of the address leaves the host out of the comparison, so the answers
        // don't depend on which server the configuration names.
        if (task.Address.ends_with(route)) return success(body);
      }
      fail("no route");
    };
    // A working enter call is the default, so most tests script the base information alone; an
    // answer the test has already chosen is left in place.
    if (!answers_.contains("api/Game/Enter")) answers_["api/Game/Enter"] = R"({"error":0,"Value":77})";
    UseStore(store);
  }
  void ConfigReady(const std::string& config = "{}") {
    // The text is parsed directly and the offline load then marks the configuration as ready, so
    // no download takes part.
    EntryPoint::Config().DeserializeConfig(config);
    Tavrin::Utils::TickerController::Instance().StartRoutine(EntryPoint::Config().LoadOffline());
  }
  // The store is held in the game settings as well as in the server client's settings; Wire() sets
  // both to the same value.
  static void UseStore(::Store store) {
    auto settings = Tavrin::Configs::GameSettings::Instance();
    settings.Store = store;
    Tavrin::Configs::GameSettings::Override(settings);
  }

  class Controller : public Tavrin::Startup::IStartupController {
   public:
    void StopAllRoutines() override { ++stops; }
    int stops = 0;
  };
  Testing::TempDir data_;
  std::map<std::string, std::string> answers_;
  std::vector<std::string> sent_;
  Controller controller_;
  Tavrin::Startup::StepsLoader loader_{controller_};
};

TEST_F(SyncLoadingTest, WaitsForTheConfigurationThenEntersAndReadsTheBaseInformation) {
  // The short name differs from the default "korvex", so reading "other" later proves that the
  // server's settings replaced the built-in ones.
  answers_["api/Game/Get/BaseInfo"] = R"({"error":0,"News":[],"OurGames":[],"Settings":{"short_name":"other"}})";
  Engine::LogCapture log;
  auto& sync = EntryPoint::SyncData();
  sync.Load(loader_);
  Frames(5);
  EXPECT_TRUE(sent_.empty()) << "nothing is asked before the configuration is ready";
  ConfigReady();
  Frames(3);
  EXPECT_TRUE(sync.IsLoaded());
  EXPECT_EQ(Dal::Settings::NewsKit(), 77);
  EXPECT_EQ(Engine::PlayerPrefs::GetString(Tavrin::StoreKeys::NewsKit), "77");
  EXPECT_EQ(Dal::Settings::DeviceId(), Engine::Device::UniqueIdentifier());
  ASSERT_TRUE(sync.Settings().Values);
  EXPECT_EQ(sync.Settings().Values->ShortName, "other");
  EXPECT_TRUE(sync.MainPromo().Ready());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[SyncDataStorage::Loading] no news"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[SyncDataStorage::Loading] no ourGames"));
  EXPECT_FALSE(sync.CrossPromo().Ready());
  EXPECT_EQ(controller_.stops, 0);

  // A news kit kept from an earlier start is not asked again.
  sent_.clear();
  // A new loader has no memory of its own; it finds the 77 stored by the first loading and has no
  // reason to call the server.
  Tavrin::Sync::News::NewsKitLoader again;
  Tavrin::Utils::TickerController::Instance().StartRoutine(again.LoadingNewsKit());
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SyncLoadingTest, AnswersThatEndTheLoadingEarly) {
  // A null enter stands for a successful answer, unlike a null baseInfo. The last two fields are
  // the expected results: whether the loading completes and whether missing games are logged as an
  // error.
  struct Case {
    const char* name;
    const char* baseInfo;  // nullptr: the call fails
    const char* enter;
    ::Store store;
    bool loaded;
    bool noGamesLogged;
  };
  // Settings decide the outcome: news without settings doesn't load, while settings without lists
  // do. Missing games are logged for the Unknown store but not for GamePush, where having none is
  // normal.
  const Case cases[] = {
      {"settings missing", R"({"error":0,"News":[{"NewsId":1}]})", nullptr, ::Store::Unknown, false, false},
      {"error code without data", R"({"error":6110})", nullptr, ::Store::Unknown, false, false},
      {"base information fails", nullptr, nullptr, ::Store::Unknown, false, false},
      {"enter fails", R"({"error":0,"Settings":{}})", "not json", ::Store::Unknown, false, false},
      {"enter answers an error", R"({"error":0,"Settings":{}})", R"({"error":900})", ::Store::Unknown, false, false},
      {"lists missing", R"({"error":0,"Settings":{}})", nullptr, ::Store::Unknown, true, true},
      {"portal build without games", R"({"error":0,"Settings":{}})", nullptr, ::Store::GamePush, true, false},
  };
  for (const Case& c : cases) {
    answers_.clear();
    if (c.baseInfo) answers_["api/Game/Get/BaseInfo"] = c.baseInfo;
    answers_["api/Game/Enter"] = c.enter ? c.enter : R"({"error":0,"Value":5})";
    Restart(c.store);
    Engine::LogCapture log;
    ConfigReady();
    auto& sync = EntryPoint::SyncData();
    sync.Load(loader_);
    Frames(4);
    EXPECT_EQ(sync.IsLoaded(), c.loaded) << c.name;
    EXPECT_EQ(log.Contains("[SyncDataStorage::Loading] no ourGames"), c.noGamesLogged) << c.name;
    EXPECT_FALSE(sync.NotSupportedVersion) << c.name;
  }
}

TEST_F(SyncLoadingTest, BlockedOrUnreadableVersions) {
  struct Case {
    const char* minVersion;
    bool blocked;
  };
  // The application's version is the build's (1.0.0 here).
  const Case cases[] = {{"1.0.1", true}, {"1.0.0", false}, {"1.0", false}, {"one", false}, {"", false}};
  // With the build at 1.0.0, a minimum of 1.0.1 blocks, and 1.0 doesn't because the build has one
  // component more. The unreadable "one" and the empty text don't block either, so a bad
  // configuration can't lock players out.
  for (const Case& c : cases) {
    Restart(::Store::Unknown);
    Engine::LogCapture log;
    ConfigReady(std::string(R"({"MinVersion": ")") + c.minVersion + "\"}");
    auto& sync = EntryPoint::SyncData();
    sync.Load(loader_);
    Frames(3);
    EXPECT_EQ(sync.NotSupportedVersion, c.blocked) << c.minVersion;
    EXPECT_EQ(controller_.stops, c.blocked ? 1 : 0) << c.minVersion;
    if (c.blocked) {
      EXPECT_TRUE(sync.IsLoaded()) << "a blocked version counts as loaded";
      EXPECT_TRUE(sent_.empty()) << "nothing is asked of the server";
    }
    const bool valid = SyncDataStorage::IsBlockVersion("1.0.0", c.minVersion) != Verdict::Invalid;
    EXPECT_EQ(log.Contains(Engine::LogLevel::Error, "[SyncDataStorage::IsBlockVersion]"), !valid) << c.minVersion;
  }
}

TEST_F(SyncLoadingTest, LaterStartWithoutConfigurationFallsBackToSavedDataAfterThreeSeconds) {
  // A stored 0 makes this a later start, the kind that has a time limit; a missing key would make
  // it a first start.
  Engine::PlayerPrefs::SetInt(Tavrin::StoreKeys::SyncFirstEnter, 0);
  Engine::LogCapture log;
  auto& sync = EntryPoint::SyncData();
  sync.Load(loader_);
  // The two waits straddle the limit: 2.5 s is still below 3 s, and one more second brings the
  // total to 3.5 s.
  Seconds(2.5f, 0.1f);
  EXPECT_FALSE(log.Contains("[SyncDataStorage::CheckingLoadTimeout]"));
  Seconds(1.0f, 0.1f);
  EXPECT_TRUE(log.Contains("[SyncDataStorage::CheckingLoadTimeout]"));
  ConfigReady();
  Frames(5);
  EXPECT_TRUE(sent_.empty()) << "the abandoned loading never asks the server";
  EXPECT_FALSE(sync.IsLoaded());
}

TEST_F(SyncLoadingTest, FirstStartHasNoTimeOut) {
  Engine::LogCapture log;
  auto& sync = EntryPoint::SyncData();
  sync.Load(loader_);
  // Load() clears the flag at its beginning, not on success, so a first start that never finishes
  // still counts as the first.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tavrin::StoreKeys::SyncFirstEnter, 1), 0) << "the first enter is used up";
  Seconds(20.0f, 0.5f);
  // The transport looks its answers up at the moment of the call, so one added after Load() is
  // still found.
  answers_["api/Game/Get/BaseInfo"] = R"({"error":0,"Settings":{}})";
  ConfigReady();
  Frames(3);
  EXPECT_TRUE(sync.IsLoaded()) << "a late configuration still loads on the first start";
  EXPECT_FALSE(log.Contains("[SyncDataStorage::CheckingLoadTimeout]"));
}

}  // namespace
