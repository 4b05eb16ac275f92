// The support tool lists the reminders a finished desktop run left scheduled in its data folder.
#include <string>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "support/TempDir.h"

namespace {

TEST(RemindersToolTest, ListsTheMorningAndEveningRemindersAfterARun) {
  Testing::TempDir data;
  const std::string dir = data.Path().string();
  // The game has to finish before the tool starts, since the tool is a separate process that sees
  // only what was left in the shared data folder.
  const Testing::ProcessResult game =
      Testing::RunProcess({KORVEX_GAME_BINARY, "--headless", "--frames", "300", "--data-dir", dir});
  ASSERT_EQ(game.exitCode, 0) << game.output;

  const Testing::ProcessResult listed = Testing::RunProcess({KORVEX_TOOL_BINARY, "notifications", "--data-dir", dir});
  EXPECT_EQ(listed.exitCode, 0) << listed.output;
  // Only the time of day is checked, because the date depends on when the test runs.
  EXPECT_NE(listed.output.find("10:00:00\tChannelId\tGood morning, soldier!"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("20:00:00\tChannelId\tThe battle goes on!"), std::string::npos) << listed.output;

  // A folder no game has used is a normal case: the tool says so and still exits with 0.
  Testing::TempDir empty;
  const Testing::ProcessResult none =
      Testing::RunProcess({KORVEX_TOOL_BINARY, "notifications", "--data-dir", empty.Path().string()});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_NE(none.output.find("no reminders scheduled"), std::string::npos) << none.output;
}

}  // namespace
