// korvex: the game, in a window or headless.
//
// Exit codes: 0 after a normal end (the frame limit, quitting, the window closed); 1 when the game
// cannot run (its content is missing or unusable, a screenshot could not be written); 2 for a
// wrong command line; 128 + the signal (130, 143) when SIGINT or SIGTERM ended it, after the same
// clean shutdown as a normal end.
#include <csignal>
#include <cstdio>

#include "DesktopFrontend.h"
#include "Gallery.h"
#include "LaunchOptions.h"
#include "game/EssentialContent.h"
#include "game/GameApp.h"
#include "game/BattleScene.h"
#include "game/MapWalker.h"
#include "maps/MapData.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Scenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/core/StopSignal.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/window/PendingDisplay.h"
#include "startup/Consts.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

bool ContentIsUsable(const std::filesystem::path& content) {
  const std::vector<std::string> problems = Korvex::CheckEssentialContent(content);
  if (problems.empty()) return true;
  std::fprintf(stderr, "korvex: the game's content in %s cannot be used:\n", content.c_str());
  for (const std::string& problem : problems) std::fprintf(stderr, "  - %s\n", problem.c_str());
  std::fprintf(stderr, "(--content-dir DIR names the folder that holds it)\n");
  return false;
}

// The start-up (its steps, the progress bar, the menu's build) runs while the window opens, paced
// as frames on screen would be, until the window is up (the wait for a frame ends with it) or the
// game is told to stop. Uncapped frames are held to 60 a second here: nothing is drawn yet, and a
// spinning main thread would take a core from the window's opening.
void StartWhileTheWindowOpens(Korvex::GameApp& app, const Engine::PendingDisplay& window, double framesPerSecond) {
  Engine::FramePacer pacer(framesPerSecond > 0.0 ? framesPerSecond : 60.0, {[] { return Engine::FramePacer::Clock::now(); },
                                             [&window](Engine::FramePacer::Clock::time_point due) { window.WaitUntilReady(due); }});
  for (;;) {
    const float seconds = pacer.WaitForNextFrame();
    if (window.Ready() || app.QuitRequested() || Engine::StopSignal::Received() != 0) return;
    app.Step(seconds);
  }
}

int Run(LaunchOptions options) {
  Engine::StopSignal::Install();
  if (!ContentIsUsable(options.settings.contentDir)) return 1;
  if (!options.scene.empty()) options.settings.firstScene = options.scene;
  const bool gallery = !options.gallery.empty();
  if (gallery) options.settings.firstScene = "MainMenu";  // a sample player, straight into the menu
  const DesktopFrontend::Options windowOptions{!options.screenshot.empty() || gallery, options.windowWidth,
                                               options.windowHeight};
  // Loading the GL driver and compiling its shaders is most of a desktop start: it goes on a worker
  // thread from here, beside the save, the start scene and the menu.
  std::unique_ptr<Engine::PendingDisplay> window;
  if (!options.headless) window = DesktopFrontend::StartOpening(windowOptions);
  Korvex::GameApp app(options.settings);
  // Nothing hears a headless run: its sounds keep their lengths and skip the synthesis.
  if (options.headless) Engine::Audio::Clips::SetSilent(true);
  app.Boot();  // the content folder and the save first: input bindings and fonts come from content
  std::unique_ptr<DesktopFrontend> frontend;
  const bool mobile = Engine::Device::IsMobilePlatform();
  // A map shown for viewing gets the walker (a battle brings its own player); the mouse looks
  // around on maps and points in the menus, once there is a window to hold it.
  auto isMap = [](const std::string& scene) { return Korvex::CurrentMap() && Korvex::CurrentMap()->name == scene; };
  auto lockCursor = [&frontend, mobile, isMap](const std::string& scene) {
    Engine::InputSystem::Instance().SetCursorLocked(frontend && isMap(scene) && !mobile);
  };
  auto enterScene = [lockCursor, isMap](const std::string& scene) {
    if (isMap(scene) && Korvex::IsMapViewing()) Korvex::SpawnMapWalker();
    lockCursor(scene);
  };
  enterScene(Engine::SceneManager::ActiveSceneName());
  const Engine::Subscription sceneLoaded = Engine::SceneManager::SceneLoaded().Subscribe(enterScene);
  if (window) {
    DesktopFrontend::PrepareCanvas(options.settings.contentDir, windowOptions, app.Presentation());
    // The menu's music is the one long synthesis of a start that leads to the menu: made beside the
    // start and the menu's build. Only the menu plays it, so a battle or map opened from the command
    // line does without it.
    if (options.scene.empty()) Engine::Audio::Clips::PrefetchMusic();
    app.SetPlayerAtScreen(true);
    // Only the start runs ahead of its window: a battle or the gallery waits for it to be seen.
    if (options.settings.firstScene == Consts::Scenes::First) StartWhileTheWindowOpens(app, *window, options.framesPerSecond);
    std::string error;
    frontend = DesktopFrontend::Open(*window, app.Presentation(), error);
    window.reset();
    if (!frontend && (!options.screenshot.empty() || gallery)) {
      std::fprintf(stderr, "korvex: no window for the pictures (%s)\n", error.c_str());
      return 1;
    }
    if (!frontend) {
      std::fprintf(stderr, "korvex: no window (%s); running headless\n", error.c_str());
      app.SetPlayerAtScreen(false);
    }
  }
  if (!frontend) {
    // Headless, or no window after all: scripted input and silence, unless the start made them.
    if (!Engine::InputSystem::Exists()) Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
    if (!Engine::Audio::AudioSystem::Exists()) Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Null);
  }
  app.Loop().AddSystem(Engine::InputSystem::Instance());
  app.Loop().AddSystem(Engine::Audio::AudioSystem::Instance());
  if (frontend) app.Loop().AddSystem(*frontend);
  // A phone build on the desktop: the mouse is a finger and the cursor stays free to touch with.
  Engine::InputSystem::Instance().State().SetMouseAsTouch(frontend && mobile);
  lockCursor(Engine::SceneManager::ActiveSceneName());
  if (!app.StartupNotice().empty()) std::fprintf(stderr, "korvex: %s\n", app.StartupNotice().c_str());
  if (gallery) {
    const int result = RunGallery(app, *frontend, options.gallery, options.language);
    app.Loop().RemoveSystem(*frontend);
    app.Loop().RemoveSystem(Engine::Audio::AudioSystem::Instance());
    app.Loop().RemoveSystem(Engine::InputSystem::Instance());
    app.Shutdown();
    return result;
  }

  // A window, --realtime and a headless run without a limit keep the pace of real time; a limited
  // headless run (what the tests use) runs flat out with fixed frame times.
  const bool paced = frontend || options.realtime || !(options.frames || options.seconds);
  Engine::FramePacer pacer(options.framesPerSecond);
  int stopSignal = 0;
  for (long long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && Engine::Time::GameTime() >= *options.seconds) break;
    if (app.QuitRequested()) break;
    if ((stopSignal = Engine::StopSignal::Received()) != 0) {
      FDebug::Log("[korvex] {0} received: stopping", stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
      break;
    }
    if (frontend && options.frames && frame == *options.frames - 1 && !options.screenshot.empty()) {
      frontend->RequestScreenshot(options.screenshot);
    }
    app.Step(paced ? pacer.WaitForNextFrame() : kFrameSeconds);
  }
  if (frontend) app.Loop().RemoveSystem(*frontend);
  app.Loop().RemoveSystem(Engine::Audio::AudioSystem::Instance());
  app.Loop().RemoveSystem(Engine::InputSystem::Instance());
  const bool screenshotFailed = frontend && !options.screenshot.empty() && !frontend->ScreenshotWritten();
  app.Shutdown();
  frontend.reset();
  if (screenshotFailed) {
    std::fprintf(stderr, "korvex: the screenshot could not be written\n");
    return 1;
  }
  return stopSignal != 0 ? 128 + stopSignal : 0;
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
  return Run(*options);
}
