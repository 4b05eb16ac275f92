#include "server/Transport.h"

#include "platform/core/ResetRegistry.h"
#include "server/DalSettings.h"

namespace Dal::Transport {
namespace {

struct TransportState {
  CustomRequesterToServer external;
};

Engine::StaticState<TransportState> g_transport("Dal::WebController");

}  // namespace

CustomRequesterToServer& WebController::ExternalRequestToServer() { return g_transport->external; }

void WebController::RequestToServerAsync(const DataTransportTask& task, SuccessCallback callback,
                                         FailCallback failResult) {
  const auto& external = g_transport->external;
  if (Settings::UseCustomTransport() && external) {
    external(task, std::move(callback), std::move(failResult));
    return;
  }
  // The library's own HTTP client is not part of this program: every build installs the game's
  // transfer routines at start-up.
  const std::string message = "no transport installed for " + task.Address;
  Settings::Logger().Error(message);
  failResult(message);
}

}  // namespace Dal::Transport
