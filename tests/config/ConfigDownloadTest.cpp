/*
 * Runs the configuration download against a local server process and checks what ends up in the
 * storage after a good answer, a run of refusals, an unreadable answer and an offline load.
 * ServeConfig has to come first: it writes the file, starts the server and points the deployment's
 * root address at it, and the storage then loads from there. Tests that must see the routine end
 * start it themselves and poll its handle, while RunUntil keeps frames and game time moving.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigStorage.h"
#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "framework/TickerController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "server/HttpFixture.h"
#include "support/TempDir.h"

namespace {

using namespace Tavrin::Configs;

class ConfigDownloadTest : public Testing::HttpFixture {
 protected:
  // A dev server answering `config` as the configuration of the Unknown store.
  Testing::DevServerProcess& ServeConfig(const std::string& config) {
    Testing::WriteFile(data_ / "Config_QM5_Unknown.json", config);
    Testing::DevServerProcess::Options options;
    options.dataDir = data_.Path();
    auto& server = StartServer(options);
    // Changes a copy, so the other addresses keep their values. The slash at the end matters
    // because the file name is appended to the root as it stands.
    DeploymentSettings deployment = DeploymentSettings::Instance();
    deployment.RootAddress = server.Address() + "/cfg/";
    DeploymentSettings::Override(deployment);
    return server;
  }
  // The comparison adds 1 for a match and 0 otherwise. The count starts again from zero once the
  // server has been reset.
  std::size_t ConfigRequests() {
    std::size_t n = 0;
    for (const auto& r : server_->Requests()) n += r.at("path") == "/cfg/Config_QM5_Unknown.json";
    return n;
  }
  Engine::RoutineHandle StartLoading(QmConfigStorage& storage) {
    return Tavrin::Utils::TickerController::Instance().StartRoutine(storage.Loading());
  }
  Testing::TempDir data_;
};

TEST_F(ConfigDownloadTest, DownloadReplacesTheDefaultsAndTheServerAddress) {
  ServeConfig(R"({"AspHost3": "https://third.example/", "minVersion": "1.2.3"})");
  GameSettings settings = GameSettings::Instance();
  settings.AspHost = 3;
  GameSettings::Override(settings);
  QmConfigStorage storage;
  const std::string builtIn = storage.GetAspHost();
  EXPECT_EQ(builtIn, DeploymentSettings::Instance().AspHost3);
  storage.Load();
  ASSERT_TRUE(RunUntil([&] { return storage.Ready(); }));
  EXPECT_EQ(storage.GetAspHost(), "https://third.example/");
  EXPECT_EQ(storage.Data().MinVersion, "1.2.3");
  EXPECT_EQ(storage.Data().AdsOptions.InterTimeOut, 120);
  EXPECT_EQ(ConfigRequests(), 1u);
}

TEST_F(ConfigDownloadTest, FailingServerGetsExactlyFiftyRequestsThreeSecondsApart) {
  ServeConfig("{}");
  server_->Control({{"status", "503"}});
  Engine::LogCapture log;
  QmConfigStorage storage;
  auto loading = StartLoading(storage);
  // Game time at which each request started and each failure was logged, sampled after every frame.
  std::vector<double> starts{Engine::Time::GameTime()};
  std::vector<double> failures;
  // True from the start because the first request is already entered in `starts`; with false, the
  // first sample could enter it again and shift every pair below.
  bool inFlight = true;
  const auto sample = [&] {
    // The count is a running total, so the loop adds one entry per failure even if several were
    // logged within a frame.
    while (log.Count("[ConfigLoadController::Loading] Error: ") > failures.size()) {
      failures.push_back(Engine::Time::GameTime());
    }
    const bool pending = client_.Pending() > 0;
    if (pending && !inFlight) starts.push_back(Engine::Time::GameTime());
    inFlight = pending;
  };
  ASSERT_TRUE(RunUntil([&] { return !loading.IsRunning(); }, 0.25f, sample));
  EXPECT_FALSE(storage.Ready());
  EXPECT_EQ(log.Count("Attempt: 1/1"), 50u) << "one attempt per request";
  ASSERT_EQ(starts.size(), 50u);
  ASSERT_EQ(failures.size(), 50u);
  // Request i is paired with the failure before it. Sampling every 0.25 s can see the new request
  // up to one frame late, hence 3.0 to 3.25 s.
  for (std::size_t i = 1; i < starts.size(); ++i) {
    const double pause = starts[i] - failures[i - 1];
    EXPECT_GE(pause, 3.0 - 1e-6) << "request " << i + 1;
    EXPECT_LE(pause, 3.0 + 0.25 + 1e-6) << "request " << i + 1 << " (one frame of resolution)";
  }
  const double afterLast = Engine::Time::GameTime() - failures.back();
  EXPECT_GE(afterLast, 3.0 - 1e-6) << "the routine ends after the last pause";
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[GET] Fail to async connect: "));
}

TEST_F(ConfigDownloadTest, UnreadableAnswerIsRetriedUntilAGoodOne) {
  ServeConfig(R"({"MinVersion": "4.0"})");
  server_->Control({{"garbage", "1"}});
  Engine::LogCapture log;
  QmConfigStorage storage;
  auto loading = StartLoading(storage);
  ASSERT_TRUE(RunUntil([&] { return log.Contains("[ConfigLoadController::Loading] Exception: "); }, 0.25f));
  EXPECT_FALSE(storage.Ready());
  // Has to be read before the reset empties the list. The sum of 2 below then means one garbage
  // answer and one good one.
  const std::size_t before = ConfigRequests();
  server_->Control({{"reset", "1"}});  // also clears the server's request list
  ASSERT_TRUE(RunUntil([&] { return !loading.IsRunning(); }, 0.25f));
  EXPECT_TRUE(storage.Ready());
  EXPECT_EQ(storage.Data().MinVersion, "4.0");
  EXPECT_EQ(before + ConfigRequests(), 2u);
}

TEST_F(ConfigDownloadTest, OfflineLoadIsReadyWithTheDefaultsWithoutAnyRequest) {
  auto& server = ServeConfig(R"({"MinVersion": "9.0"})");
  QmConfigStorage storage;
  auto offline = Tavrin::Utils::TickerController::Instance().StartRoutine(storage.LoadOffline());
  // No frame has run yet, so the offline routine must finish inside StartRoutine itself.
  EXPECT_TRUE(storage.Ready());
  EXPECT_FALSE(offline.IsRunning());
  EXPECT_EQ(storage.Data().MinVersion, "1.0.0");
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
