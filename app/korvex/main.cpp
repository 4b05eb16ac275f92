// korvex: the game, in a window or headless.
#include <chrono>
#include <cstdio>
#include <thread>

#include "DesktopFrontend.h"
#include "LaunchOptions.h"
#include "game/GameApp.h"
#include "game/BattleScene.h"
#include "game/MapWalker.h"
#include "maps/MapData.h"
#include "platform/core/Scenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

int Run(LaunchOptions options) {
  if (!options.scene.empty()) options.settings.firstScene = options.scene;
  Korvex::GameApp app(options.settings);
  app.Boot();  // the content folder and the save first: input bindings and fonts come from content
  std::unique_ptr<DesktopFrontend> frontend;
  if (!options.headless) {
    std::string error;
    frontend = DesktopFrontend::Open({options.settings.contentDir, !options.screenshot.empty()}, app.Presentation(), error);
    if (!frontend) {
      std::fprintf(stderr, "korvex: no window (%s); running headless\n", error.c_str());
      options.headless = true;
    }
  }
  if (options.headless) {
    Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
    Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Null);
  }
  app.Loop().AddSystem(Engine::InputSystem::Instance());
  app.Loop().AddSystem(Engine::Audio::AudioSystem::Instance());
  if (frontend) app.Loop().AddSystem(*frontend);
  // A map shown for viewing gets the walker (a battle brings its own player); the mouse looks
  // around on maps and points in the menus.
  const bool windowed = frontend != nullptr;
  auto enterScene = [windowed](const std::string& scene) {
    const bool isMap = Korvex::CurrentMap() && Korvex::CurrentMap()->name == scene;
    if (isMap && Korvex::IsMapViewing()) Korvex::SpawnMapWalker();
    Engine::InputSystem::Instance().SetCursorLocked(windowed && isMap);
  };
  enterScene(Engine::SceneManager::ActiveSceneName());
  const Engine::Subscription sceneLoaded = Engine::SceneManager::SceneLoaded().Subscribe(enterScene);
  if (!app.StartupNotice().empty()) std::fprintf(stderr, "korvex: %s\n", app.StartupNotice().c_str());

  // A headless run without a limit keeps the pace of real frames; a limited one runs flat out.
  const bool paced = frontend || !(options.frames || options.seconds);
  auto last = Clock::now();
  for (long long frame = 0;; ++frame) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && Engine::Time::GameTime() >= *options.seconds) break;
    if (app.QuitRequested()) break;
    if (frontend && options.frames && frame == *options.frames - 1 && !options.screenshot.empty()) {
      frontend->RequestScreenshot(options.screenshot);
    }
    float delta = kFrameSeconds;
    if (paced) {
      if (!frontend) std::this_thread::sleep_for(std::chrono::duration<float>(kFrameSeconds));
      const auto now = Clock::now();
      delta = frontend ? std::chrono::duration<float>(now - last).count() : kFrameSeconds;
      last = now;
    }
    app.Step(delta);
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
  return Run(*options);
}
