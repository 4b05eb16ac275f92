// korvex: the game. Headless for now: the window arrives with the desktop renderer.
#include <chrono>
#include <cstdio>
#include <thread>

#include "LaunchOptions.h"
#include "game/GameApp.h"
#include "platform/core/Time.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

int RunHeadless(const LaunchOptions& options) {
  Korvex::GameApp app(options.settings);
  app.Boot();
  if (!app.StartupNotice().empty()) std::fprintf(stderr, "korvex: %s\n", app.StartupNotice().c_str());
  // Without a limit the headless game runs until it quits, at the pace of real frames.
  const bool limited = options.frames || options.seconds;
  for (long long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && Engine::Time::GameTime() >= *options.seconds) break;
    if (app.QuitRequested()) break;
    app.Step(kFrameSeconds);
    if (!limited) std::this_thread::sleep_for(std::chrono::duration<float>(kFrameSeconds));
  }
  app.Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "korvex: %s\n%s", error.c_str(), LaunchUsage());
    return 2;
  }
  if (options->help) {
    std::printf("%s", LaunchUsage());
    return 0;
  }
  if (!options->headless) {
    std::fprintf(stderr, "korvex: this build runs headless only for now; starting with --headless\n");
  }
  return RunHeadless(*options);
}
