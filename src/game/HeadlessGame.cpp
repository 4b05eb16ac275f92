/*
 * Wraps a GameApp with scripted input and silent audio and drives it without a window. The input
 * and audio systems start before the boot but join the loop after it, because Boot creates the
 * loop; the destructor takes them out again before the shutdown destroys it.
 */
#include "game/HeadlessGame.h"

#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace Korvex {

HeadlessGame::HeadlessGame(std::filesystem::path dataDir, std::filesystem::path contentDir, std::uint64_t seed,
                           std::string firstScene) {
  if (dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvex-tool-XXXXXX").string();
    // mkdtemp replaces the X's in place with a unique ending. If it fails, the app is never made
    // and Ready() stays false.
    if (!mkdtemp(pattern.data())) return;
    scratch_ = pattern;
    dataDir = scratch_;
  }
  // The input bindings are read when the input starts, before the boot sets the content root.
  Engine::Resources::SetContentRoot(contentDir);
  LaunchSettings settings;
  settings.dataDir = std::move(dataDir);
  settings.contentDir = std::move(contentDir);
  settings.seed = seed;
  settings.logToFile = false;
  settings.firstScene = std::move(firstScene);
  app_ = std::make_unique<GameApp>(settings);
  Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
  Engine::Audio::AudioSystem::Start(Engine::Audio::Backend::Null);
  Engine::Audio::Clips::SetSilent(true);  // nothing hears it: sounds keep their lengths, no synthesis
  app_->Boot();
  app_->Loop().AddSystem(Engine::InputSystem::Instance());
  app_->Loop().AddSystem(Engine::Audio::AudioSystem::Instance());
}

HeadlessGame::~HeadlessGame() {
  if (app_) {
    app_->Loop().RemoveSystem(Engine::Audio::AudioSystem::Instance());
    app_->Loop().RemoveSystem(Engine::InputSystem::Instance());
    app_->Shutdown();
    app_.reset();
  }
  std::error_code ignored;
  // Removed only after the shutdown has written its save and log there. A folder the caller gave
  // is left alone, and the error code keeps the destructor from throwing.
  if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ignored);
}

}  // namespace Korvex
