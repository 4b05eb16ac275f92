// korvex-tool arena: bots only, on every map; tier matters; the same seed gives the same lines;
// arguments are refused with a message and exit code 2.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace {

// The content directory goes before the subcommand and the caller's options after it, so a test
// passes just what it varies.
Testing::ProcessResult Arena(std::vector<std::string> args) {
  std::vector<std::string> argv = {KORVEX_TOOL_BINARY, "--content-dir", KORVEX_CONTENT_DIR, "arena"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Testing::RunProcess(argv);
}

// The fields stand in the order of the capture groups in Fights, which fills them by position.
struct Fight {
  std::string winner;
  int kills = 0, shots = 0, hits = 0, stuck = 0;
};

// Keeps the lines that match the pattern from end to end and skips the rest, such as the summary.
// "fight 1 winner=X kills=2 shots=40 hits=9 stuck=0" becomes {"X", 2, 40, 9, 0}. A change in the
// tool's line format therefore shows as too few fights, which is why callers assert the count
// first.
std::vector<Fight> Fights(const std::string& output) {
  const std::regex line(R"(fight \d+ winner=(\S+) kills=(\d+) shots=(\d+) hits=(\d+) stuck=(\d+))");
  std::vector<Fight> fights;
  std::istringstream lines(output);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    // The match points into text, so its parts are copied into the Fight before the next getline
    // overwrites them.
    if (std::regex_match(text, m, line)) fights.push_back({m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])});
  }
  return fights;
}

// Both sides get tier 2, and every one of the two fights per map must show shots, hits and kills,
// so one lively fight cannot cover for an idle one.
TEST(ArenaCommandTest, BotsMoveSeeFireHitAndKillOnEveryMap) {
  for (const char* map : {"Warehouse", "Town", "Outpost", "Complex"}) {
    const auto run = Arena({"--map", map, "--mode", "TDM", "--tiers", "2:2", "--fights", "2", "--seconds", "30", "--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << map << "\n" << run.output;
    const auto fights = Fights(run.output);
    ASSERT_EQ(fights.size(), 2u) << run.output;
    for (const Fight& f : fights) {
      EXPECT_GT(f.shots, 0) << map;
      EXPECT_GT(f.hits, 0) << map;
      EXPECT_GT(f.kills, 0) << map;
      EXPECT_EQ(f.stuck, 0) << map;
    }
    EXPECT_NE(run.output.find("team1 wins "), std::string::npos);
  }
}

// Team 1 has the first number of 6:0, the higher tier. The bar is 15 wins in 20 rather than all of
// them, which leaves room for 5 upsets or draws.
TEST(ArenaCommandTest, TheHigherTierWinsMostTeamFights) {
  const auto run = Arena({"--map", "Town", "--mode", "TDM", "--tiers", "6:0", "--fights", "20", "--seconds", "30", "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch m;
  // The "/20" ties the pattern to the --fights value above; change both together.
  ASSERT_TRUE(std::regex_search(run.output, m, std::regex(R"(team1 wins (\d+)/20)"))) << run.output;
  EXPECT_GE(std::stoi(m[1]), 15);
}

TEST(ArenaCommandTest, TheSameSeedGivesTheSameFights) {
  const std::vector<std::string> args = {"--map", "Outpost", "--mode", "FFA", "--tiers", "3:0", "--fights", "2", "--seconds", "20", "--seed", "8"};
  const auto first = Arena(args);
  const auto second = Arena(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto fights = Fights(first.output);
  ASSERT_EQ(fights.size(), 2u) << first.output;
  const auto again = Fights(second.output);
  // Asserted so that the loop below cannot index past the end of the second list.
  ASSERT_EQ(again.size(), 2u) << second.output;
  for (std::size_t i = 0; i < fights.size(); ++i) {
    EXPECT_EQ(again[i].winner, fights[i].winner);
    EXPECT_EQ(again[i].kills, fights[i].kills);
    EXPECT_EQ(again[i].shots, fights[i].shots);
    EXPECT_EQ(again[i].hits, fights[i].hits);
  }
}

TEST(ArenaCommandTest, BadArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Apart from the first two cases, which test --map itself, each gives a valid map so that the
  // complaint is about the later option. A message is looked for as a part of the output, so an
  // entry may hold just its telling end, as the one for -1:2 does.
  const Case cases[] = {
      {{"--mode", "TDM"}, "--map needs Warehouse, Town, Outpost or Complex (got '')"},
      {{"--map", "Range"}, "--map needs Warehouse, Town, Outpost or Complex (got 'Range')"},
      {{"--map", "Town", "--mode", "MS"}, "--mode needs FFA or TDM (got 'MS')"},
      {{"--map", "Town", "--tiers", "6"}, "--tiers needs A:B, two tier numbers (got '6')"},
      {{"--map", "Town", "--tiers", "-1:2"}, "(got '-1:2')"},
      {{"--map", "Town", "--fights", "0"}, "--fights needs a whole number above 0 (got '0')"},
      {{"--map", "Town", "--seconds", "x"}, "--seconds needs a whole number above 0 (got 'x')"},
      {{"--map", "Town", "--seed", "0"}, "--seed needs a whole number above 0 (got '0')"},
      {{"--map", "Town", "--loud"}, "unexpected '--loud'"},
  };
  for (const Case& c : cases) {
    const auto run = Arena(c.args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
  }
}

}  // namespace
