/*
 * Owns the process's single input system and runs its step: reset the frame state, let the backend
 * push events through Dispatch, then evaluate the actions from the result. Dispatch also raises
 * application events such as quit and focus changes while the backend is still polling. The static
 * Input functions at the end forward to that one instance, creating it on first use if nothing was
 * started.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInput.h"

namespace Engine {

namespace {

std::unique_ptr<InputSystem> g_input;
bool g_registered = false;

}  // namespace

InputSystem& InputSystem::Start(std::unique_ptr<InputBackend> backend) {
  // The reset hook is registered once per process. The flag stays set after a reset, so starting
  // again does not add a second hook.
  if (!g_registered) {
    g_registered = true;
    ResetRegistry::Register("InputSystem", [] { g_input.reset(); });
  }
  // The old system is destroyed here, so references from earlier Start or Instance calls must not
  // be kept. The backend must not be null, as Step calls it unchecked.
  g_input = std::make_unique<InputSystem>(std::move(backend));
  return *g_input;
}

InputSystem& InputSystem::Instance() {
  if (!g_input) Start(std::make_unique<ScriptedInput>());
  return *g_input;
}

bool InputSystem::Exists() { return g_input != nullptr; }

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) { LoadBindings(); }

void InputSystem::LoadBindings() {
  // A missing or broken table is logged by the loader; the game then runs with no bindings.
  actions_.SetBindings(Resources::Load<Bindings>(Bindings::AssetName));
}

// The frame time only matters to perSecond axes, which are multiplied by it.
void InputSystem::PollInput() { Step(Time::UnscaledDeltaTime()); }

void InputSystem::Step(float deltaTime) {
  state_.BeginFrame();
  backend_->Poll(*this);
  actions_.Update(state_, deltaTime);
}

void InputSystem::Dispatch(const InputEvent& event) {
  // The state is updated before the events are raised, so handlers already see keys released on
  // focus loss. Action values still come from the previous step, because Update runs after
  // polling.
  state_.Apply(event);
  switch (event.type) {
    case InputEventType::Quit: QuitRequested.Raise(); break;
    case InputEventType::FocusLost:
      // Virtual controls live in the action map, out of reach of the state's own release, so they
      // are let go separately.
      actions_.ClearVirtual();
      FocusChanged.Raise(false);
      break;
    case InputEventType::FocusGained: FocusChanged.Raise(true); break;
    case InputEventType::EnterBackground: BackgroundChanged.Raise(true); break;
    case InputEventType::EnterForeground: BackgroundChanged.Raise(false); break;
    case InputEventType::WindowResized:
      WindowResized.Raise(static_cast<int>(event.position.x), static_cast<int>(event.position.y));
      break;
    default: break;
  }
}

void InputSystem::SetCursorLocked(bool locked) {
  // The flag is kept here because a backend may leave SetCursorLocked as the empty default.
  cursorLocked_ = locked;
  backend_->SetCursorLocked(locked);
}

// ---------------------------------------------------------------- facade

namespace {
const InputState& S() { return InputSystem::Instance().State(); }
// Out-of-range numbers become Count, which callers test first because InputState indexes its mouse
// bits without a range check.
MouseButton Button(int b) { return b >= 0 && b < static_cast<int>(MouseButton::Count) ? static_cast<MouseButton>(b) : MouseButton::Count; }
}  // namespace

bool Input::GetKey(KeyCode key) { return S().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return S().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return S().GetKeyUp(key); }
bool Input::AnyKeyDown() { return S().AnyKeyDown(); }
bool Input::GetMouseButton(int b) { return Button(b) != MouseButton::Count && S().GetMouseButton(Button(b)); }
bool Input::GetMouseButtonDown(int b) { return Button(b) != MouseButton::Count && S().GetMouseButtonDown(Button(b)); }
bool Input::GetMouseButtonUp(int b) { return Button(b) != MouseButton::Count && S().GetMouseButtonUp(Button(b)); }
Vector2 Input::MousePosition() { return S().MousePosition(); }
Vector2 Input::MouseScrollDelta() { return {0.0f, S().MouseScroll()}; }
int Input::TouchCount() { return S().TouchCount(); }
const Touch& Input::GetTouch(int index) { return S().GetTouch(index); }
bool Input::BackPressed() {
  const ActionMap& actions = InputSystem::Instance().Actions();
  // Once the table defines a "Back" action, Escape counts only if it is bound there; the direct
  // key test serves tables without one.
  return actions.HasAction("Back") ? actions.GetButtonDown("Back") : S().GetKeyDown(KeyCode::Escape);
}
bool Input::GetButton(std::string_view a) { return InputSystem::Instance().Actions().GetButton(a); }
bool Input::GetButtonDown(std::string_view a) { return InputSystem::Instance().Actions().GetButtonDown(a); }
bool Input::GetButtonUp(std::string_view a) { return InputSystem::Instance().Actions().GetButtonUp(a); }
float Input::GetAxis(std::string_view a) { return InputSystem::Instance().Actions().GetAxis(a); }
void Input::SetVirtualButton(std::string_view n, bool p) { InputSystem::Instance().Actions().SetVirtualButton(n, p); }
void Input::SetVirtualAxis(std::string_view n, float v) { InputSystem::Instance().Actions().SetVirtualAxis(n, v); }

}  // namespace Engine
