#pragma once
// The desktop (and future Android) backend: pumps SDL's event queue once per frame, turns what it
// finds into input events, and opens and closes game controllers as they are plugged in and out.
// It owns the event pump, so window and application events (quit, focus, resize, background)
// come out of the input system too.
#include <cstdint>
#include <vector>

#include "platform/input/InputSystem.h"

union SDL_Event;

namespace Engine {

// Window size in screen points and drawable size in pixels, to convert SDL's top-left point
// coordinates into bottom-left pixels.
struct ScreenMetrics {
  float windowWidth = 1.0f, windowHeight = 1.0f;
  float pixelWidth = 1.0f, pixelHeight = 1.0f;
};

// Appends the input events for one SDL event (none for events that are not input, key repeats,
// and mouse events synthesised from touches). Controller arrival needs the device opened, so it is
// the backend's business, not this function's.
void TranslateSdlEvent(const SDL_Event& event, const ScreenMetrics& screen, std::vector<InputEvent>& out);

class SdlInput final : public InputBackend {
 public:
  SdlInput();   // initialises SDL's event and game-controller subsystems
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void Poll(InputSystem& system) override;
  void SetCursorLocked(bool locked) override;
  int OpenControllerCount() const { return static_cast<int>(controllers_.size()); }

 private:
  struct Controller {
    std::int32_t instance;
    void* handle;  // SDL_GameController*
  };
  void OpenController(int deviceIndex, InputSystem& system);
  void CloseController(std::int32_t instance);
  ScreenMetrics CurrentMetrics() const;

  std::vector<Controller> controllers_;
  std::vector<InputEvent> scratch_;
  bool initialised_ = false;
};

}  // namespace Engine
