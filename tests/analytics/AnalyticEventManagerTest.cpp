/*
 * Follows analytics events from the Send_ functions to where they end up: a test recorder, a
 * log-only adapter, the Java bridge or the journal file. The store in the game settings decides
 * which adapter Init picks, so a test sets the store first, then calls Init, then sends. Until an
 * adapter exists events vanish without a trace. Adapter, journal and settings are shared by the
 * whole process, so the fixture resets them around each test.
 */
#include "analytics/AnalyticEventManager.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/AnalyticsJournal.h"
#include "analytics/TavrinAnalytic.h"
#include "config/GameSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "support/AnalyticsRecorder.h"
#include "support/RecordingJavaRuntime.h"
#include "support/TempDir.h"

namespace {

enum class Mode { FFA = 0, TDM = 1 };

}  // namespace

// The specialization has to sit outside the unnamed namespace and before the first use of Mode,
// which is why that namespace is closed and opened again around it.
template <>
struct Engine::EnumMembers<Mode> {
  // These names become the text in the event parameters, so Mode::TDM is sent as "TDM". A value
  // without an entry is sent as its number.
  static constexpr std::pair<Mode, std::string_view> list[] = {{Mode::FFA, "FFA"}, {Mode::TDM, "TDM"}};
};

namespace {

using Tavrin::Analytics::AnalyticEventManager;
using Tavrin::Analytics::AnalyticsJournal;
using Testing::AnalyticsRecorder;

class AnalyticsTest : public ::testing::Test {
 protected:
  // Resetting both before and after keeps an adapter or journal left by another test out of this
  // one, and this one's out of the next.
  AnalyticsTest() { Engine::ResetRegistry::ResetAll(); }
  ~AnalyticsTest() override {
    Testing::RecordingJavaRuntime::Uninstall();
    Engine::ResetRegistry::ResetAll();
  }
  static void UseStore(Store store) {
    // Works on a copy of the current settings, so everything but the store keeps its value. Call
    // it before Init, since a later change would not affect the adapter already chosen.
    auto settings = Tavrin::Configs::GameSettings::Instance();
    settings.Store = store;
    Tavrin::Configs::GameSettings::Override(settings);
  }
};

TEST_F(AnalyticsTest, StartBattleAddsTheCountedEventFromTheTenthBattle) {
  struct Case {
    int count;
    bool valiant;
    std::vector<AnalyticsRecorder::Sent> expected;
  };
  // Battle 4 gives one event. Battle 10 gives the same event and then StartBattle_10, which
  // carries the mode alone. Parameters are compared as exact text, so their order matters, and
  // numbers and flags are sent as strings.
  const Case cases[] = {
      {4, false, {{"StartBattle", R"({"Mode":"TDM","Mission":"3","Difficulty":"False","Map":"Town","Count":"4"})"}}},
      {10, true,
       {{"StartBattle", R"({"Mode":"TDM","Mission":"3","Difficulty":"True","Map":"Town","Count":"10"})"},
        {"StartBattle_10", R"({"Mode":"TDM"})"}}},
  };
  for (const Case& c : cases) {
    // A new recorder for each case starts with no events, so the indices below match the expected
    // list.
    AnalyticsRecorder recorder;
    AnalyticEventManager::Send_StartBattle(Mode::TDM, 3, c.valiant, "Town", c.count);
    ASSERT_EQ(recorder.Events().size(), c.expected.size()) << "count " << c.count;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(recorder.Events()[i].name, c.expected[i].name);
      EXPECT_EQ(recorder.Events()[i].parameters, c.expected[i].parameters);
    }
  }
}

TEST_F(AnalyticsTest, EventsHaveTheirNamesAndParameters) {
  AnalyticsRecorder recorder;
  AnalyticEventManager::Send_BuyWeapon(7);
  AnalyticEventManager::Send_GetAdsWeaponComponents(-2);
  AnalyticEventManager::Send_OfferWallClose();
  AnalyticEventManager::Send_OfferWallReward(120);
  AnalyticEventManager::Send_DailyTaskComplete(static_cast<Mode>(9));  // no member: its number
  const std::vector<AnalyticsRecorder::Sent> expected{{"BuyWeapon", R"({"Id":"7"})"},
                                                      {"GetAdsWeaponComponents", R"({"Id":"-2"})"},
                                                      {"oferwal_close", ""},
                                                      {"oferwall_reward", R"({"rewardAmount":"120"})"},
                                                      {"DailyTaskComplete", R"({"TaskType":"9"})"}};
  // The sizes are asserted first because the loop indexes both lists; a missing event would
  // otherwise read past the end.
  ASSERT_EQ(recorder.Events().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(recorder.Events()[i].name, expected[i].name);
    EXPECT_EQ(recorder.Events()[i].parameters, expected[i].parameters);
  }
}

TEST_F(AnalyticsTest, EventsBeforeTheStartupStepAreDropped) {
  // The capture shows that a dropped event leaves no log line either.
  Engine::LogCapture log;
  AnalyticEventManager::Send_NewsClick();
  EXPECT_EQ(AnalyticEventManager::Adapter(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsTest, StoresWithoutAnalyticsOnlyLogTheEvent) {
  for (Store store : {Store::Unknown, Store::Amazon, Store::Wendaro}) {
    // The bridge class is installed although it must stay unused: an empty call list then proves
    // that the store made the choice, not a missing class.
    auto runtime = Testing::RecordingJavaRuntime::Install({std::string(
        Packages::Tavrin_Android::Runtime::Analytics::TavrinAnalytic::ClassName)});
    UseStore(store);
    Engine::LogCapture log;
    // Init runs once per store with no reset in between, so each call has to settle the adapter
    // for the store just set.
    AnalyticEventManager::Init();
    AnalyticEventManager::Send_GetAdsCoins();
    AnalyticEventManager::Send_UpgradeWeapon(3);
    EXPECT_TRUE(log.Contains("[FakeAnalyticAdapter:Init]"));
    EXPECT_TRUE(log.Contains("[FakeAnalyticAdapter:SendVoid] Send:GetAdsCoins"));
    EXPECT_TRUE(log.Contains(R"([FakeAnalyticAdapter:SendInt] Send:UpgradeWeapon value:{"Id":"3"})"));
    EXPECT_TRUE(runtime->calls.empty()) << "nothing reaches the bridge";
    EXPECT_TRUE(runtime->created.empty());
  }
}

TEST_F(AnalyticsTest, PhoneStoresSendThroughOneBridgeObject) {
  const std::string bridge(Packages::Tavrin_Android::Runtime::Analytics::TavrinAnalytic::ClassName);
  auto runtime = Testing::RecordingJavaRuntime::Install({bridge});
  UseStore(Store::GooglePlay);
  AnalyticEventManager::Init();
  AnalyticEventManager::Send_BattlePassBoost();
  AnalyticEventManager::Send_GetDailyReward(4);
  EXPECT_EQ(runtime->created, std::vector<std::string>{bridge}) << "created once, on the first event";
  ASSERT_EQ(runtime->calls.size(), 2u);
  // The bridge takes either the name alone or the name with two parallel arrays, keys and values.
  // Send_GetDailyReward(4) therefore arrives as its name, {"Day"} and {"4"}.
  EXPECT_EQ(runtime->calls[0].args.size(), 1u) << "a bare event never carries empty arrays";
  EXPECT_EQ(std::get<std::string>(runtime->calls[0].args[0]), "BattlePassBoost");
  ASSERT_EQ(runtime->calls[1].args.size(), 3u);
  EXPECT_EQ(std::get<std::vector<std::string>>(runtime->calls[1].args[1]), std::vector<std::string>{"Day"});
  EXPECT_EQ(std::get<std::vector<std::string>>(runtime->calls[1].args[2]), std::vector<std::string>{"4"});
}

TEST_F(AnalyticsTest, JournalKeepsOneLinePerSentEventAndRotates) {
  Testing::TempDir dir;
  auto journal = std::make_shared<AnalyticsJournal>(dir.Path());
  // The journal is set before Init, so it is already in place for the first, dropped event. Of the
  // three events sent, two give lines.
  AnalyticEventManager::SetJournal(journal);
  AnalyticEventManager::Send_NewsClick();  // no adapter yet: not sent, not journalled
  UseStore(Store::Unknown);
  AnalyticEventManager::Init();
  AnalyticEventManager::Send_NewsClick();
  AnalyticEventManager::Send_DonateToWeapon(12);

  std::ifstream in(journal->Path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("event":"NewsClick","parameters":{})"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("event":"DonateToWeapon","parameters":{"Id":"12"})"), std::string::npos) << lines[1];

  {
    // The inner scope closes the stream, so the padding is on disk before the next event. It
    // brings the file past RotateBytes, because two lines are there already.
    std::ofstream grow(journal->Path(), std::ios::app);
    grow << std::string(AnalyticsJournal::RotateBytes, 'x');
  }
  AnalyticEventManager::Send_NewsClick();
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "analytics.1.jsonl"));
  // The old content moved to analytics.1.jsonl and the current file holds just the new short line,
  // so its size is far below the padding.
  EXPECT_LT(std::filesystem::file_size(journal->Path()), 200u);
}

}  // namespace
