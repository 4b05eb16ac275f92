// korvex-tool sim and arena on the command line: the lines they print, the same seed giving the
// same lines, and arguments refused with a message and exit code 2.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "support/TempDir.h"

namespace {

// The content folder goes before the subcommand, so `args` must start with the subcommand itself,
// such as "sim" or "prefs".
Testing::ProcessResult Tool(std::vector<std::string> args) {
  std::vector<std::string> argv = {KORVEX_TOOL_BINARY, "--content-dir", KORVEX_CONTENT_DIR};
  argv.insert(argv.end(), args.begin(), args.end());
  return Testing::RunProcess(argv);
}

// The lines of `output` that match `pattern`.
std::vector<std::string> Lines(const std::string& output, const std::regex& pattern) {
  std::vector<std::string> found;
  std::istringstream lines(output);
  for (std::string text; std::getline(lines, text);) {
    // regex_match needs the whole line to fit, so a line with extra text before or after the
    // pattern is dropped.
    if (std::regex_match(text, pattern)) found.push_back(text);
  }
  return found;
}

TEST(SimCommandTest, OneLinePerMatchAndTheSameSeedPlaysTheSameMatch) {
  // The single digit for the match number is enough for the two matches played here.
  const std::regex line(R"(match \d mode=MS map=Warehouse result=(Victory|Defeat) kills=\d+ deaths=\d+ seconds=[0-9.]+)");
  // The map is given in lower case while the pattern expects "Warehouse", so the run also shows
  // that the tool accepts this spelling and prints the catalogue's own.
  const std::vector<std::string> args = {"sim", "--mode", "MS", "--map", "warehouse", "--mission", "0", "--seed", "4", "--count", "2"};
  const auto first = Tool(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto lines = Lines(first.output, line);
  // Without this count, the comparison below would also pass on two empty lists.
  EXPECT_EQ(lines.size(), 2u) << first.output;
  const auto second = Tool(args);
  // Only the match lines are compared, so other output may differ between the runs. Equal lines
  // mean equal results, kills, deaths and times.
  EXPECT_EQ(Lines(second.output, line), lines);
}

TEST(SimCommandTest, TheSaveIsLeftAsTheGameLeavesIt) {
  Testing::TempDir data;
  const auto run = Tool({"sim", "--mode", "FFA", "--map", "Town", "--seed", "2", "--data-dir", data.Path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A second process reads the save, so the values must have reached the disk and not just the
  // first run's memory.
  const auto dump = Tool({"prefs", "--data-dir", data.Path().string(), "dump"});
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  // The free-for-all's payout and the battle's experience were stored.
  EXPECT_TRUE(std::regex_search(dump.output, std::regex(R"((^|\n)C\tint\t\d+)"))) << dump.output;
  // Experience must be above zero: the pattern wants a first digit from 1 to 9, while the one for
  // C also accepts 0. The line start before the key keeps longer keys that end in the same letters
  // from matching.
  EXPECT_TRUE(std::regex_search(dump.output, std::regex(R"((^|\n)Exp\tint\t[1-9]\d*)"))) << dump.output;
}

TEST(SimCommandTest, BadArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each case has one thing wrong and is otherwise complete, so the message can only come from
  // that argument. A missing mode is reported as an empty value, and mission 12 is the first
  // number past the last valid one, 11.
  const Case cases[] = {
      {{"--map", "Town", "--seed", "1"}, "--mode needs FFA, TDM or MS (got '')"},
      {{"--mode", "CTF", "--map", "Town", "--seed", "1"}, "--mode needs FFA, TDM or MS (got 'CTF')"},
      {{"--mode", "FFA", "--map", "Moon", "--seed", "1"}, "--map needs a map of the catalogue (got 'Moon')"},
      {{"--mode", "FFA", "--map", "Town", "--mission", "2", "--seed", "1"}, "--mission and --valiant need --mode MS"},
      {{"--mode", "MS", "--map", "Town", "--mission", "12", "--seed", "1"}, "--mission needs a mission number from 0 to 11 (got '12')"},
      {{"--mode", "MS", "--map", "Town", "--seed", "0"}, "--seed needs a whole number above 0 (got '0')"},
      {{"--mode", "MS", "--map", "Town", "--seed", "1", "--count", "0"}, "--count needs a whole number above 0 (got '0')"},
      {{"--mode", "MS", "--map", "Town", "--seed", "1", "--fast"}, "unexpected '--fast'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"sim"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = Tool(args);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
  }
}

}  // namespace
