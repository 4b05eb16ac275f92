#pragma once
// The game's transport routines: server calls and the configuration download go through them, on
// the ticker, over the platform's web client.
#include <string>

#include "platform/core/Routine.h"
#include "server/Transport.h"

namespace Engine::Web {
class WebClient;
}

namespace Tavrin::Utils {

class TransferController {
 public:
  static constexpr float DefaultTimeout = 3.0f;  // seconds between attempts
  static constexpr int DefaultAttempts = 1;

  // The web client the routines use; the application installs it at boot (tests install their own).
  static void UseClient(Engine::Web::WebClient* client);
  static Engine::Web::WebClient* Client();

  // Starts RequestToServerPost with one attempt on the ticker and returns at once.
  static void RequestToServer(const Dal::Transport::DataTransportTask& task, Dal::Transport::SuccessCallback success,
                              Dal::Transport::FailCallback fail);
  static Engine::Routine RequestToServerPost(Dal::Transport::DataTransportTask task, Dal::Transport::SuccessCallback success,
                                             Dal::Transport::FailCallback fail, int attempts);
  static Engine::Routine RequestToServerGet(Dal::Transport::DataTransportTask task, Dal::Transport::SuccessCallback success,
                                            Dal::Transport::FailCallback fail, int attempts);
};

}  // namespace Tavrin::Utils
