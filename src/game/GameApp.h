#pragma once
// The game's composition root: opens the data folder and the save, sets up the engine services,
// registers every scene, and runs frames. The desktop program, the headless runner and the
// whole-game tests all start the game through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/GameMode.h"
#include "framework/Store.h"
#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/World.h"
#include "platform/javabridge/CallbackQueue.h"

namespace Engine {
class Presentation;
}
namespace Engine::Web {
class WebClient;
}
namespace Source::Scripts::Startup {
class StartupScreen;
class StorageNoticePanel;
}
namespace Source::Scripts::Advert {
class FakeAdsPopupView;
}

namespace Korvex {

struct LaunchSettings {
  std::filesystem::path dataDir;     // empty: the user's data folder
  std::filesystem::path contentDir;  // the authored assets
  std::uint64_t seed = 0;            // 0: from the clock
  bool mobile = false;
  bool logToFile = true;
  std::string firstScene = "First";
  std::string serverAddress;   // empty: the deployment's configuration server
  std::optional<Store> store;  // empty: the build's store (GameSettings)
  int weapon = -1;             // the battle player draws this catalogue weapon (below 0: the equipped ones)
  bool aim = false;            // and holds the aim button
  bool fire = false;           // and the fire button
  // The battle a first scene that is a map plays (unset: the battle record's own, a free-for-all).
  std::optional<GameMode> mode;
  int mission = 0;             // the mission number when the mode is MS
  bool valiant = false;        // the mission's valiant form
  int lineup = 0;              // the battle stands this many bots in view of the player (BotLineup)
};

class GameApp {
 public:
  explicit GameApp(LaunchSettings settings);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Opens the save (telling the player what happened when it had to be repaired) and loads the
  // first scene.
  void Boot();
  void Step(float frameSeconds);
  bool QuitRequested() const;
  // Saves, raises the quit callbacks, keeps a snapshot of a clean session, and drops the world.
  void Shutdown();

  Engine::FrameLoop& Loop() { return *loop_; }
  Engine::World& World() { return *world_; }
  // The canvas and particles the game shows; a front end with a screen draws them.
  Engine::Presentation& Presentation() { return *presentation_; }
  // What the player must be told at start (a repaired save), empty when nothing happened.
  const std::string& StartupNotice() const { return startupNotice_; }
  // A player sits at the screen (the windowed game): simulated adverts wait for a press. Without
  // one (headless runs, tests, tools) they end by themselves as if watched.
  void SetPlayerAtScreen(bool present);

 private:
  Engine::Subscription saveOnPause_;
  Engine::Subscription saveOnSceneChange_;

  void OpenSave();
  void RegisterScenes();
  void BuildScreens();
  // The command line's replacements of the deployment and build settings.
  void ApplySettingOverrides();
  // A first scene that is a battle map plays the battle the command line chose on that map.
  void ChooseLaunchBattle();

  LaunchSettings settings_;
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Engine::FrameLoop> loop_;
  // The one web client: server calls, the configuration download and pictures.
  std::unique_ptr<Engine::Web::WebClient> web_;
  std::unique_ptr<Engine::Presentation> presentation_;
  std::unique_ptr<Source::Scripts::Startup::StartupScreen> startScreen_;
  std::unique_ptr<Source::Scripts::Startup::StorageNoticePanel> storageNotice_;
  std::unique_ptr<Source::Scripts::Advert::FakeAdsPopupView> fakeAdsPopup_;
  // Callbacks of the platform's Java plug-ins reach the main thread through this (phone builds).
  Engine::Java::JavaCallbackPump javaCallbacks_;
  Engine::Subscription syncScreens_;
  std::string startupNotice_;
  bool shutDown_ = false;
};

}  // namespace Korvex
