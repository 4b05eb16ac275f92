/*
 * Runs the headless game against a local development server and checks both sides of the exchange:
 * the game's output, and the requests the server recorded. The first test then stops the server
 * and starts the game again on the same data folder, so the second run depends on what the first
 * one stored. The others check that an offline store sends no requests and that bad server or
 * store options are refused.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "support/DevServerProcess.h"
#include "support/TempDir.h"

namespace {

// Headless frames run as fast as they can; this many take about a second here, long enough for
// every exchange with a server on this machine.
constexpr const char* kManyFrames = "1000000";

// Puts the caller's options after a fixed base. Two runs given the same `data` share one save,
// which the offline start relies on.
std::vector<std::string> Game(const Testing::TempDir& data, std::vector<std::string> extra) {
  std::vector<std::string> argv = {KORVEX_GAME_BINARY, "--headless", "--data-dir", data.Path().string(),
                                   "--content-dir", KORVEX_CONTENT_DIR, "--seed", "3"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return argv;
}

bool Has(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

std::size_t CountPath(const nlohmann::json& requests, const std::string& prefix) {
  std::size_t n = 0;
  // rfind with position 0 matches only at the start of the path, and the comparison adds 1 or 0.
  // "/pictures/" therefore counts every picture request, whatever its file name.
  for (const auto& r : requests) n += r.at("path").get<std::string>().rfind(prefix, 0) == 0;
  return n;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ServerBootTest, WithTheServerTheGameLoadsItsDataAndWithoutItStartsFromWhatItSaved) {
  Testing::TempDir data;
  Testing::DevServerProcess::Options console;
  console.errorLog = data / "devserver.log";
  Testing::DevServerProcess server(console);
  const std::string address = server.Address() + "/";
  const auto online = Testing::RunProcess(Game(data, {"--server", address, "--frames", kManyFrames}));
  ASSERT_EQ(online.exitCode, 0) << online.output;
  EXPECT_TRUE(Has(online.output, "loading scene MainMenu"));
  EXPECT_TRUE(Has(online.output, "[SyncDataStorage::Loading] loaded")) << online.output;
  // A line starting with "E " anywhere after the first line fails the online run.
  EXPECT_FALSE(Has(online.output, "\nE ")) << online.output;
  const auto requests = server.Requests();
  EXPECT_EQ(CountPath(requests, "/Config_QM5_Unknown.json"), 1u);
  EXPECT_EQ(CountPath(requests, "/api/Game/Enter"), 1u);
  EXPECT_EQ(CountPath(requests, "/api/Game/Get/BaseInfo"), 1u);
  EXPECT_EQ(CountPath(requests, "/pictures/"), 4u);
  // Stopped only after Requests() was read, and before the second run, which must find nobody at
  // the same address.
  server.Stop();
  // The server's own console shows the game talking to it, one line per request.
  const std::string lines = ReadText(console.errorLog);
  // The newlines on both sides make this a whole-line match, so the status has to be exactly 200.
  EXPECT_TRUE(Has(lines, "\nGET /Config_QM5_Unknown.json 200\n")) << lines;
  EXPECT_TRUE(Has(lines, "\nPOST /api/Game/Enter 200\n")) << lines;

  // The next start finds no server: built-in configuration, saved news, and play goes on.
  const auto offline = Testing::RunProcess(Game(data, {"--server", address, "--frames", "3000"}));
  ASSERT_EQ(offline.exitCode, 0) << offline.output;
  EXPECT_TRUE(Has(offline.output, "loading scene MainMenu"));
  EXPECT_TRUE(Has(offline.output, "[ConfigLoadController::Loading] Error: "));
  EXPECT_TRUE(Has(offline.output, "[SyncDataStorage::CheckingLoadTimeout]"));
  // This holds only because the online run fetched the four pictures into the same data folder.
  EXPECT_FALSE(Has(offline.output, "Picture link is not valid")) << "the stored pictures are used";
  EXPECT_TRUE(Has(offline.output, "[GameApp] stopped")) << "ran all its frames";
}

// The server is running and its address is passed, so an empty request list comes from the store
// choice and not from a failed connection. The high frame count gives a stray request time to
// arrive.
TEST(ServerBootTest, OfflineStoreNeverAsksTheServer) {
  Testing::TempDir data;
  Testing::DevServerProcess server;
  const auto run = Testing::RunProcess(
      Game(data, {"--server", server.Address() + "/", "--store", "Wendaro", "--frames", kManyFrames}));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "[GameApp] store Wendaro"));
  EXPECT_TRUE(Has(run.output, "loading scene MainMenu"));
  EXPECT_TRUE(server.Requests().empty()) << server.Requests().dump();
}

TEST(ServerBootTest, ServerAndStoreOptionsAreChecked) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Some messages are only the start of the full text, since the check looks for a substring. A
  // remote host and a file URL are both refused as servers.
  const Case cases[] = {
      {{"--server", "http://example.org/"}, "bad value for --server: http://example.org/"},
      {{"--server", "file:///etc/"}, "bad value for --server"},
      {{"--server"}, "--server needs a value"},
      {{"--store", "Nowhere"}, "unknown store for --store: Nowhere"},
      {{"--store", "googleplay"}, "unknown store for --store"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {KORVEX_GAME_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = Testing::RunProcess(argv);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_TRUE(Has(run.output, c.message)) << run.output;
  }
}

}  // namespace
