// What a player meets when starting the game wrongly or stopping it from outside: every refusal is
// one clear message and its exit code, before a window or the save is opened; a stop by signal
// ends through the normal shutdown.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "support/TempDir.h"

namespace {

bool Has(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

// A copy of the shipped content with one file replaced.
std::filesystem::path ContentWith(const Testing::TempDir& dir, const std::string& file, const std::string& text) {
  const std::filesystem::path copy = dir / "content";
  std::filesystem::copy(KORVEX_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
  Testing::WriteFile(copy / file, text);
  return copy;
}

TEST(LaunchTest, BadLaunchesAreRefusedWithAClearMessageBeforeAnythingOpens) {
  // Without --headless: a refusal must come before the window would open.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Testing::TempDir scratch;
  const std::string empty = (scratch / "empty").string();
  std::filesystem::create_directories(empty);
  const std::string brokenGameData = ContentWith(scratch, "GameData.json", R"({"m_Data": )").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"--scene", "Atlantis", "--frames", "10"}, 2,
       "no map named 'Atlantis' for --scene (maps: Warehouse, Town, Outpost, Complex, Range)"},
      {{"--content-dir", (scratch / "nowhere").string()}, 1, "there is no folder " + (scratch / "nowhere").string()},
      {{"--content-dir", ""}, 2, "bad value for --content-dir: "},
      {{"--content-dir", empty}, 1, "GameData.json is missing"},
      {{"--content-dir", empty}, 1, "LocalizationSettings.json is missing"},
      {{"--content-dir", brokenGameData}, 1, "malformed asset " + brokenGameData + "/GameData.json"},
      {{"--headless", "--frames", "5", "--screenshot", (scratch / "x.png").string()}, 2,
       "--screenshot needs a window; --headless draws nothing"},
      {{"--frames", "0", "--screenshot", (scratch / "x.png").string()}, 2,
       "--screenshot needs at least one frame to draw"},
      {{"--screenshot", (scratch / "x.png").string()}, 2, "--screenshot needs --frames N"},
      {{"--frames", "many"}, 2, "bad value for --frames: many"},
      {{"--fps", "-1"}, 2, "bad value for --fps: -1"},
      {{"--weapon", "-1"}, 2, "bad value for --weapon: -1"},
      {{"--scene", "Range", "--fire"}, 2, "--aim and --fire need --weapon ID"},
      {{"--scene", "Range", "--aim"}, 2, "--aim and --fire need --weapon ID"},
      {{"--realtime", "--fps"}, 2, "--fps needs a value"},
      {{"--windowed"}, 2, "unknown option --windowed"},
  };
  for (const Case& c : cases) {
    Testing::TempDir data;
    std::vector<std::string> argv = {KORVEX_GAME_BINARY, "--data-dir", data.Path().string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = Testing::RunProcess(argv);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.output;
    EXPECT_TRUE(Has(run.output, c.message)) << run.output;
    EXPECT_EQ(Has(run.output, "usage: korvex"), c.exitCode == 2) << "the usage goes with a wrong command line";
    EXPECT_FALSE(Has(run.output, "[DesktopWindow::Open]")) << c.message << ": a window opened";
    EXPECT_FALSE(std::filesystem::exists(data / "prefs.db")) << c.message << ": the save was opened";
  }
}

// The save of a run stopped by a signal, read through the support tool.
std::string SavedValue(const std::filesystem::path& dataDir, const std::string& key) {
  const auto run = Testing::RunProcess({KORVEX_TOOL_BINARY, "prefs", "--data-dir", dataDir.string(), "get", key});
  return run.exitCode == 0 ? run.output : "(failed: " + run.output + ")";
}

TEST(LaunchTest, SignalsEndTheRunThroughTheNormalShutdown) {
  Testing::TempDir data;
  for (const auto& [signal, number] : {std::pair{SIGTERM, "1"}, std::pair{SIGINT, "2"}}) {
    // No frame limit: the run goes on until it is stopped.
    Testing::ChildProcess game({KORVEX_GAME_BINARY, "--headless", "--data-dir", data.Path().string(), "--content-dir",
                                KORVEX_CONTENT_DIR, "--seed", "5"});
    ASSERT_TRUE(game.WaitForOutput("loading scene MainMenu", std::chrono::seconds(60)));
    game.Signal(signal);
    const auto run = game.Wait();
    EXPECT_EQ(run.exitCode, 128 + signal) << run.output;
    EXPECT_TRUE(Has(run.output, signal == SIGTERM ? "SIGTERM received: stopping" : "SIGINT received: stopping"));
    EXPECT_TRUE(Has(run.output, "[GameApp] stopped")) << run.output;

    // The last save holds this session's start, and so does the snapshot of a clean exit.
    EXPECT_EQ(SavedValue(data.Path(), "EnterNumber"), "int\t" + std::string(number) + "\n");
    Testing::TempDir snapshot;
    std::filesystem::copy_file(data / "prefs-snapshot.db", snapshot / "prefs.db");
    EXPECT_EQ(SavedValue(snapshot.Path(), "EnterNumber"), "int\t" + std::string(number) + "\n");
  }
}

// The layout `cmake --install` makes: <prefix>/bin/korvex and <prefix>/share/korvex/content. The
// game is linked in (a hard link keeps the program's own path; a symbolic link would resolve to the
// build tree) and must find that content with no --content-dir.
TEST(LaunchTest, AnInstalledGameFindsItsContentNextToItself) {
  const std::filesystem::path prefix =
      std::filesystem::path(KORVEX_BINARY_DIR) / ("install-layout-" + std::to_string(getpid()));
  struct RemoveAfter {
    std::filesystem::path path;
    ~RemoveAfter() { std::filesystem::remove_all(path); }
  } cleanup{prefix};
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share" / "korvex");
  std::filesystem::create_directory_symlink(KORVEX_CONTENT_DIR, prefix / "share" / "korvex" / "content");
  const std::filesystem::path game = prefix / "bin" / "korvex";
  std::error_code linked;
  std::filesystem::create_hard_link(KORVEX_GAME_BINARY, game, linked);
  if (linked) std::filesystem::copy_file(KORVEX_GAME_BINARY, game);

  Testing::TempDir data;
  const auto run = Testing::RunProcess({game.string(), "--headless", "--frames", "600", "--data-dir", data.Path().string()});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "content from " + (prefix / "share" / "korvex" / "content").string())) << run.output;
  EXPECT_TRUE(Has(run.output, "loading scene MainMenu")) << run.output;
}

}  // namespace
