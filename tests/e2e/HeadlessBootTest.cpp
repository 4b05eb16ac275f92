/*
 * Runs the built game and the content tool as child processes and judges them by exit code and
 * printed text. Two helpers reduce a start's output to its progress steps and its error lines. The
 * boot and map tests run the game repeatedly on one data directory, because what an earlier run
 * leaves there is part of what the later run is tested on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "support/DevServerProcess.h"
#include "support/TempDir.h"

namespace {

// Takes the word after each marker: "[StartupController] step 10/100 ..." yields "10/100". If no
// space follows, the length comes out huge and substr cuts it to the end of the output.
std::vector<std::string> ProgressTitles(const std::string& output) {
  std::vector<std::string> titles;
  const std::string marker = "[StartupController] step ";
  for (std::size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1)) {
    const std::size_t start = at + marker.size();
    titles.push_back(output.substr(start, output.find(' ', start) - start));
  }
  return titles;
}

// Error lines other than those of the background downloads, which find no server in this test.
std::string UnexpectedErrors(const std::string& output) {
  std::string unexpected;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    // A last line without a newline still counts; start then moves past the end and the loop
    // stops.
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    const bool network = line.find("[GET]") != std::string::npos || line.find("[POST]") != std::string::npos ||
                         line.find("::Loading] Error:") != std::string::npos;
    // rfind from position 0 is a starts-with test, so an "E " further along a line does not make
    // it an error.
    if (line.rfind("E ", 0) == 0 && !network) unexpected += line + "\n";
    start = end + 1;
  }
  return unexpected;
}

TEST(HeadlessBootTest, FreshAndSecondStartRunEveryStepInOrderAndReachTheMenu) {
  Testing::TempDir data;
  // With the configuration server at hand, so that no download failure is logged either.
  Testing::DevServerProcess server;
  // Compared as a whole list, so a missing, repeated or swapped step fails the test.
  const std::vector<std::string> expected = {"10/100", "15/100", "30/100", "50/100", "55/100", "60/100", "65/100",
                                             "70/100", "75/100", "80/100", "85/100", "90/100", "100/100"};
  // The data directory is made outside the loop: run 0 finds it empty, run 1 finds what run 0
  // left.
  for (int run = 0; run < 2; ++run) {
    const auto result = Testing::RunProcess({KORVEX_GAME_BINARY, "--headless", "--data-dir", data.Path().string(),
                                             "--content-dir", KORVEX_CONTENT_DIR, "--frames", "600", "--seed", "7",
                                             "--server", server.Address() + "/"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ProgressTitles(result.output), expected) << "run " << run;
    // If the last step is missing this is npos, the largest value, and the comparison with the
    // menu's position below fails as it should.
    const std::size_t lastStep = result.output.find("100/100");
    const std::size_t menu = result.output.find("loading scene MainMenu");
    ASSERT_NE(menu, std::string::npos) << result.output;
    EXPECT_GT(menu, lastStep);
    EXPECT_EQ(UnexpectedErrors(result.output), "") << "errors beyond the unreachable servers:\n" << result.output;
  }
}

}  // namespace

namespace {

TEST(MapViewerTest, EveryMapLoadsHeadlessAndTheNavigationCacheIsReused) {
  Testing::TempDir data;
  for (const char* map : {"Warehouse", "Town", "Outpost", "Complex"}) {
    // The order matters: in a fresh data directory the first run has to build the map's
    // navigation, and the second has to find it in the cache. With four maps that makes eight
    // runs.
    for (const char* expected : {"navigation built", "navigation from cache"}) {
      const auto result = Testing::RunProcess({KORVEX_GAME_BINARY, "--headless", "--scene", map, "--frames", "60",
                                               "--data-dir", data.Path().string(), "--content-dir", KORVEX_CONTENT_DIR});
      EXPECT_EQ(result.exitCode, 0) << result.output;
      EXPECT_NE(result.output.find(std::string("[BattleScene] ") + map + " built"), std::string::npos) << result.output;
      EXPECT_NE(result.output.find(expected), std::string::npos) << map << ": " << result.output;
    }
  }
}

// Unknown names are refused at the command line (LaunchTest); known ones in any letter case.
TEST(MapViewerTest, MapNamesAreTakenInAnyLetterCase) {
  Testing::TempDir data;
  const auto result = Testing::RunProcess({KORVEX_GAME_BINARY, "--headless", "--scene", "oUTPOST", "--frames", "10",
                                           "--data-dir", data.Path().string(), "--content-dir", KORVEX_CONTENT_DIR});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The log shows the map's own spelling, so the argument was resolved to the real name and not
  // merely passed through.
  EXPECT_NE(result.output.find("[BattleScene] Outpost built"), std::string::npos) << result.output;
}

}  // namespace

namespace {

TEST(ContentCheckTest, ShippedContentPassesEveryCheck) {
  const auto result = Testing::RunProcess({KORVEX_TOOL_BINARY, "--content-dir", KORVEX_CONTENT_DIR, "check"});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // The leading newline keeps "10 problem(s)" from passing as "0 problem(s)".
  EXPECT_NE(result.output.find("\n0 problem(s)"), std::string::npos) << result.output;
  // Zero problems would also be the result if a check had been skipped, so the output must mention
  // these three by name.
  for (const char* check : {"catalogue", "localization", "maps"}) {
    EXPECT_NE(result.output.find(check), std::string::npos) << check << " did not run:\n" << result.output;
  }
}

}  // namespace
