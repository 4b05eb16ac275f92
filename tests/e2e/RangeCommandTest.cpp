// korvex-tool range: one line per catalogue weapon, every weapon fires and hits; bad arguments
// are refused with a message and a non-zero exit.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "ProcessRun.h"

namespace {

TEST(RangeCommandTest, EveryCatalogueWeaponFiresAndHits) {
  const auto run = Testing::RunProcess({KORVEX_TOOL_BINARY, "--content-dir", KORVEX_CONTENT_DIR, "range", "--weapon", "all", "--seed", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Groups 1, 3, 4 and 5 are read below: the weapon's id, shots, hits and damage. The name is
  // matched loosely, as it may hold spaces.
  const std::regex line(R"(weapon (\d+) (.+) shots=(\d+) hits=(\d+) damage=(\d+) reloads=(\d+))");
  // A set, so a weapon printed twice counts once and cannot hide a missing one. The ids run from 0
  // to 23, hence 24 below.
  std::set<int> seen;
  std::istringstream lines(run.output);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    // Lines of another form are passed over, so a weapon line that stops matching shows up as a
    // smaller set, not as a failure here.
    if (!std::regex_match(text, m, line)) continue;
    seen.insert(std::stoi(m[1]));
    EXPECT_GT(std::stoi(m[3]), 0) << text;
    EXPECT_GT(std::stoi(m[4]), 0) << text;
    EXPECT_GT(std::stoi(m[5]), 0) << text;
  }
  EXPECT_EQ(seen.size(), 24u) << run.output;
}

TEST(RangeCommandTest, BadArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // 24 is the first id past the end, and '3x' checks that a number with trailing text is not read
  // as 3.
  const Case cases[] = {
      {{}, "--weapon needs 'all' or a catalogue id"},
      {{"--weapon", "24"}, "--weapon needs 'all' or a catalogue id from 0 to 23 (got '24')"},
      {{"--weapon", "-1"}, "(got '-1')"},
      {{"--weapon", "3x"}, "(got '3x')"},
      {{"--weapon", "3", "--seed", "zero"}, "--seed needs a whole number above 0 (got 'zero')"},
      {{"--weapon", "3", "--fast"}, "unexpected '--fast'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {KORVEX_TOOL_BINARY, "--content-dir", KORVEX_CONTENT_DIR, "range"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto run = Testing::RunProcess(argv);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

}  // namespace
