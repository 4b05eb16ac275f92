#pragma once
// The input step of the frame loop (PollInput phase): starts the frame's state, lets the backend
// deliver its events, then evaluates the actions and axes. Window and application events that
// arrive with the input (quit, focus, resize, background) are raised as events for the app.
//
//   app:   Engine::InputSystem::Start(std::make_unique<Engine::SdlInput>());   // or ScriptedInput
//          loop.AddSystem(Engine::InputSystem::Instance());
//   game:  if (Engine::Input::GetButtonDown("Fire")) …;  Engine::Input::GetAxis("Mouse X");
#include <memory>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/Bindings.h"
#include "platform/input/InputState.h"

namespace Engine {

class InputSystem;

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Delivers everything that happened since the last poll through system.Dispatch().
  virtual void Poll(InputSystem& system) = 0;
  // Hides the cursor and reports only relative motion (mouse look), or gives it back.
  virtual void SetCursorLocked(bool) {}
};

class InputSystem final : public FrameSystem {
 public:
  // Replaces the process's input system; bindings come from the content table "Input/Bindings".
  static InputSystem& Start(std::unique_ptr<InputBackend> backend);
  // The started system, or one with an empty scripted backend created on first use.
  static InputSystem& Instance();
  static bool Exists();

  explicit InputSystem(std::unique_ptr<InputBackend> backend);

  void PollInput() override;
  // Runs one input step with an explicit frame time (tests drive it without a frame loop).
  void Step(float deltaTime);
  // Called by backends for each event, in order.
  void Dispatch(const InputEvent& event);

  InputState& State() { return state_; }
  const InputState& State() const { return state_; }
  ActionMap& Actions() { return actions_; }
  const ActionMap& Actions() const { return actions_; }
  InputBackend& Backend() { return *backend_; }
  // Reads the bindings table again (or uses the one given).
  void LoadBindings();
  void SetBindings(std::shared_ptr<const Bindings> bindings) { actions_.SetBindings(std::move(bindings)); }

  void SetCursorLocked(bool locked);
  bool CursorLocked() const { return cursorLocked_; }

  Event<> QuitRequested;
  Event<bool> FocusChanged;        // true: gained
  Event<bool> BackgroundChanged;   // true: entering the background
  Event<int, int> WindowResized;   // drawable pixels

 private:
  std::unique_ptr<InputBackend> backend_;
  InputState state_;
  ActionMap actions_;
  bool cursorLocked_ = false;
};

// Static reading of the current input, for game code.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKeyDown();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();       // pixels, bottom-left origin
  static Vector2 MouseScrollDelta();    // (0, notches)
  static int TouchCount();
  static const Touch& GetTouch(int index);
  // The back key: Escape on a desktop, the back button on a phone, Back/Start on a controller.
  static bool BackPressed();

  static bool GetButton(std::string_view action);
  static bool GetButtonDown(std::string_view action);
  static bool GetButtonUp(std::string_view action);
  static float GetAxis(std::string_view axis);
  static void SetVirtualButton(std::string_view name, bool pressed);
  static void SetVirtualAxis(std::string_view name, float value);
};

}  // namespace Engine
