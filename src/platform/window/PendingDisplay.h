#pragma once
// A desktop display opened on a worker thread while the caller goes on with its own start. With a
// software rasteriser most of a desktop start is the GL window: starting the video subsystem,
// loading the driver with its shader compiler, the context and our programs. None of it needs the
// game, so it runs beside the game's start.
//
// Until Take() returns, the caller must make no SDL video or GL call, nor start another SDL
// subsystem (SDL's start-up is not thread-safe); SDL audio and input are opened after Take().
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "platform/window/DesktopDisplay.h"

namespace Engine {

class PendingDisplay {
 public:
  // Starts opening at once.
  explicit PendingDisplay(WindowOptions options);
  // Waits for an untaken display and closes it.
  ~PendingDisplay();
  PendingDisplay(const PendingDisplay&) = delete;
  PendingDisplay& operator=(const PendingDisplay&) = delete;

  // Whether the worker has finished, with a display or with an error; Take() then does not wait.
  bool Ready() const;
  // Ready(), waiting for it until `deadline` at the latest.
  bool WaitUntilReady(std::chrono::steady_clock::time_point deadline) const;
  // Waits for the worker and makes the display's context current on the calling thread. Null, with
  // `error` filled, when the window could not be opened. Once only.
  std::unique_ptr<DesktopDisplay> Take(std::string* error = nullptr);

 private:
  struct Opened {
    std::unique_ptr<DesktopDisplay> display;
    std::string error;
  };
  static Opened OpenReleased(const WindowOptions& options);

  std::future<Opened> opening_;
};

}  // namespace Engine
