/*
 * Opens the display on a worker thread and hands it over through a future. The worker opens it and
 * lets its GL context go, and Take() makes that context current on the calling thread. Whether the
 * future is still valid also records whether the display was taken.
 */
#include "platform/window/PendingDisplay.h"

namespace Engine {

PendingDisplay::PendingDisplay(WindowOptions options)
    : opening_(std::async(std::launch::async, [options = std::move(options)] { return OpenReleased(options); })) {
}

PendingDisplay::~PendingDisplay() {
  // The renderer frees its GL objects on destruction, which needs the context on this thread.
  if (opening_.valid()) Take();
}

PendingDisplay::Opened PendingDisplay::OpenReleased(const WindowOptions& options) {
  Opened opened;
  opened.display = DesktopDisplay::Open(options, &opened.error);
  // A context still held by the worker could not move to the taker, so the display is closed here
  // and the error goes back in its place.
  if (opened.display && !opened.display->Window().ReleaseContext()) {
    opened.display.reset();
    opened.error = "the GL context cannot be handed to the game's thread";
  }
  return opened;
}

bool PendingDisplay::Ready() const { return WaitUntilReady(std::chrono::steady_clock::now()); }

bool PendingDisplay::WaitUntilReady(std::chrono::steady_clock::time_point deadline) const {
  return !opening_.valid() || opening_.wait_until(deadline) == std::future_status::ready;
}

std::unique_ptr<DesktopDisplay> PendingDisplay::Take(std::string* error) {
  if (!opening_.valid()) {
    if (error) *error = "the display was taken already";
    return nullptr;
  }
  // get() waits for the worker and leaves the future invalid, which is what turns a second Take()
  // away and lets the destructor skip its own.
  Opened opened = opening_.get();
  if (opened.display && !opened.display->Window().MakeContextCurrent()) {
    opened.display.reset();
    opened.error = "the GL context cannot be made current on the game's thread";
  }
  if (!opened.display && error) *error = opened.error;
  return std::move(opened.display);
}

}  // namespace Engine
