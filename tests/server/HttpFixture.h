#pragma once
// A fresh engine with the game's web wiring: one web client in the frame loop, installed for the
// transfer routines, and the server client's transport pointed at them. Tests that talk to the dev
// server step frames with RunUntil, which lets real time pass for the requests while game time
// advances by the chosen frame length (a 3-second pause can take a few frames of 1 s).
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/web/WebClient.h"
#include "server/DalSettings.h"
#include "server/TransferController.h"
#include "server/Transport.h"
#include "support/DevServerProcess.h"
#include "support/EngineFixture.h"

namespace Testing {

// A restart of the game inside this process: the world goes, every piece of process state is
// reset (files on disk stay), and a fresh world and loop take their place with the test's clock.
inline void RestartEngine(std::unique_ptr<Engine::World>& world, std::unique_ptr<Engine::FrameLoop>& loop,
                          const std::shared_ptr<Engine::FakeClock>& clock) {
  loop.reset();
  world.reset();
  Engine::ResetRegistry::ResetAll();
  world = std::make_unique<Engine::World>();
  loop = std::make_unique<Engine::FrameLoop>(*world);
  Engine::Clock::SetSource(clock);
  Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
}

class HttpFixture : public EngineFixture {
 protected:
  HttpFixture() { Wire(); }
  ~HttpFixture() override {
    Tavrin::Utils::TransferController::UseClient(nullptr);
    loop_->RemoveSystem(client_);
  }

  // Simulates a restart of the game in this process: the world and every piece of process state
  // go, the preference store is saved and opened again from `prefsDir`, and the web wiring is made
  // again. Use OpenPrefs(dir) once before the first run.
  void Restart() {
    Engine::PlayerPrefs::Save();
    loop_->RemoveSystem(client_);
    RestartEngine(world_, loop_, clock_);
    Wire();
    if (!prefsDir_.empty()) OpenPrefs(prefsDir_);
  }
  // The preference store and the device facts in `dir` (kept across Restart).
  void OpenPrefs(const std::filesystem::path& dir) {
    prefsDir_ = dir;
    Engine::Device::Configure({dir, false, {}});
    Engine::PlayerPrefs::Use(Engine::OpenPreferenceStore(dir).store);
  }

  DevServerProcess& StartServer(DevServerProcess::Options options = {}) {
    server_ = std::make_unique<DevServerProcess>(std::move(options));
    return *server_;
  }

  // Steps frames of `delta` game seconds, about 1 ms of real time apart, until `done` holds or
  // `realLimit` has passed. `each` runs after every frame (to sample state).
  template <class Done, class Each>
  bool RunUntil(Done done, float delta, Each each, std::chrono::milliseconds realLimit = std::chrono::seconds(20)) {
    const auto limit = std::chrono::steady_clock::now() + realLimit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      loop_->Step(delta);
      each();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  template <class Done>
  bool RunUntil(Done done, float delta = 1.0f / 60.0f) {
    return RunUntil(done, delta, [] {});
  }

  Engine::Web::WebClient client_;
  std::unique_ptr<DevServerProcess> server_;

 private:
  void Wire() {
    loop_->AddSystem(client_);
    Tavrin::Utils::TransferController::UseClient(&client_);
    Dal::Settings::SetUseCustomTransport(true);
    Dal::Transport::WebController::ExternalRequestToServer() = Tavrin::Utils::TransferController::RequestToServer;
  }
  std::filesystem::path prefsDir_;
};

}  // namespace Testing
