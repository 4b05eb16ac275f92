// The log file: a time on every line, a mark where each session starts, and a bounded size.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

using Engine::Log;

// Reads the file back without line ends; a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LogFileTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test early, and before dir_ is destroyed, so the log is
  // closed by the time its folder goes.
  void TearDown() override { Log::CloseFile(); }
  Testing::TempDir dir_;
};

TEST_F(LogFileTest, EveryLineHasItsTimeAndEverySessionItsMark) {
  const auto file = dir_ / "logs" / "game.log";
  for (int session = 0; session < 2; ++session) {
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first line of session " + std::to_string(session));
    Log::Error("an error");
    Log::CloseFile();
  }
  const auto lines = Lines(file);
  ASSERT_EQ(lines.size(), 6u);
  const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (-----|I|W|E) .+)");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, stamped)) << line;
  for (std::size_t session : {0u, 3u}) {
    EXPECT_NE(lines[session].find("----- session start"), std::string::npos) << lines[session];
  }
  EXPECT_NE(lines[4].find(" I first line of session 1"), std::string::npos);
  EXPECT_NE(lines[5].find(" E an error"), std::string::npos);
}

TEST_F(LogFileTest, AFullFileMovesAsideAndOnlyTheNewestFilesAreKept) {
  const auto file = dir_ / "game.log";
  // At most 400 bytes per file and two old files kept. The 100 messages come to over 6 kB with
  // their stamps, so the log must move aside many times.
  const Engine::LogFileLimits limits{400, 2};
  ASSERT_TRUE(Log::OpenFile(file, limits));
  for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i) + " with some words to fill the file");
  Log::CloseFile();

  for (const char* name : {"game.log", "game.log.1", "game.log.2"}) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(dir_ / name, ec);
    ASSERT_FALSE(ec) << name << " is missing";
    // The slack of 100 bytes leaves room for one whole line, about 67 bytes here, that crosses the
    // limit.
    EXPECT_LE(size, limits.maxBytes + 100) << name << " outgrew its limit by more than a line";
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "game.log.3"));
  const auto newest = Lines(file);
  ASSERT_FALSE(newest.empty());
  EXPECT_NE(newest.front().find("session goes on from game.log.1"), std::string::npos) << newest.front();
  EXPECT_NE(newest.back().find("line 99 "), std::string::npos) << "the latest line is in the current file";

  // A new session that finds the file full starts a fresh one too.
  ASSERT_TRUE(Log::OpenFile(file, {60, 2}));
  Log::CloseFile();
  const auto fresh = Lines(file);
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_NE(fresh[0].find("session start"), std::string::npos);
}

}  // namespace
