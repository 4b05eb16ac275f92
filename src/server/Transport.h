#pragma once
// The client's transport: a task (address and form fields) handed to the external requester that
// start-up installs (the game's transfer routines on the ticker).
#include <functional>
#include <string>

#include "server/Requests.h"

namespace Dal::Transport {

struct DataTransportTask {
  Orvane::Core::FormValues Parameters;
  std::string Address;
};

using SuccessCallback = std::function<void(const std::string& text)>;
using FailCallback = std::function<void(const std::string& error)>;
using CustomRequesterToServer = std::function<void(const DataTransportTask&, SuccessCallback, FailCallback)>;

class WebController {
 public:
  static CustomRequesterToServer& ExternalRequestToServer();
  // With the custom transport switched on, hands the task to the external requester. This program
  // always switches it on; without it (or without a requester) the call fails at once.
  static void RequestToServerAsync(const DataTransportTask& task, SuccessCallback callback, FailCallback failResult);
};

}  // namespace Dal::Transport
