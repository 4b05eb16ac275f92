#pragma once
// A fresh engine with the game's web wiring: one web client in the frame loop, installed for the
// transfer routines, and the server client's transport pointed at them. Tests that talk to the dev
// server step frames with RunUntil, which lets real time pass for the requests while game time
// advances by the chosen frame length (a 3-second pause can take a few frames of 1 s).
#include <chrono>
#include <memory>
#include <thread>

#include "platform/web/WebClient.h"
#include "server/DalSettings.h"
#include "server/TransferController.h"
#include "server/Transport.h"
#include "support/DevServerProcess.h"
#include "support/EngineFixture.h"

namespace Testing {

class HttpFixture : public EngineFixture {
 protected:
  HttpFixture() {
    loop_->AddSystem(client_);
    Tavrin::Utils::TransferController::UseClient(&client_);
    Dal::Settings::SetUseCustomTransport(true);
    Dal::Transport::WebController::ExternalRequestToServer() = Tavrin::Utils::TransferController::RequestToServer;
  }
  ~HttpFixture() override {
    Tavrin::Utils::TransferController::UseClient(nullptr);
    loop_->RemoveSystem(client_);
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
};

}  // namespace Testing
