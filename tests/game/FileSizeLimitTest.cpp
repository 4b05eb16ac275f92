// The whole game under a file-size limit (ulimit -f) smaller than its log and its save: writes fail
// and are reported, and the game runs and ends normally instead of being killed by SIGXFSZ.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TestLaunch.h"
#include "game/GameApp.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

TEST(FileSizeLimitTest, TheGameRunsAndStopsWithWritesPastTheLimitFailing) {
  Testing::TempDir data;
  LaunchSettings settings = TestLaunchSettings(data.Path(), 5);
  settings.logToFile = true;  // the log is one of the files past the limit
  auto run = [&settings] {
    GameApp app(settings);
    app.Boot();
    for (int frame = 0; frame < 30; ++frame) app.Step(1.0f / 60.0f);
    app.Shutdown();
  };
  run();  // a save and a log to start from
  Testing::WriteFile(data / "logs" / "korvex.log", std::string(200 * 1024, 'x'));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_DFL);  // as in a new process: the first run here set it aside
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;  // below the log and the store
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(20);
    run();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

}  // namespace
}  // namespace Korvex
