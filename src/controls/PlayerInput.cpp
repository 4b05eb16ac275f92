#include "controls/PlayerInput.h"

#include "platform/input/InputSystem.h"

namespace {

// The actions of the bindings a PlayerCommands record stands for, where each lives in it, and
// whether it reads as a press (this frame's down edge) or as held.
struct ButtonField {
  const char* action;
  bool PlayerCommands::*field;
  bool press;
};

constexpr ButtonField kButtons[] = {
    {"Run", &PlayerCommands::run, false},
    {"Crouch", &PlayerCommands::crouch, false},
    {"Jump", &PlayerCommands::jump, true},
    {"Fire", &PlayerCommands::fire, false},
    {"Aim", &PlayerCommands::aim, false},
    {"Reload", &PlayerCommands::reload, true},
    {"SwitchNext", &PlayerCommands::switchNext, true},
    {"SwitchPrevious", &PlayerCommands::switchPrevious, true},
    {"Launcher", &PlayerCommands::launcher, true},
    {"Knife", &PlayerCommands::knife, true},
};

}  // namespace

PlayerCommands PlayerInput::Read() {
  PlayerCommands c;
  c.move = {Engine::Input::GetAxis("MoveX"), Engine::Input::GetAxis("MoveY")};
  c.look = {Engine::Input::GetAxis("Mouse X"), Engine::Input::GetAxis("Mouse Y")};
  for (const ButtonField& b : kButtons) {
    c.*b.field = b.press ? Engine::Input::GetButtonDown(b.action) : Engine::Input::GetButton(b.action);
  }
  return c;
}

void PlayerInput::Write(const PlayerCommands& c) {
  Engine::Input::SetVirtualAxis("MoveX", c.move.x);
  Engine::Input::SetVirtualAxis("MoveY", c.move.y);
  Engine::Input::SetVirtualAxis("LookX", c.look.x);
  Engine::Input::SetVirtualAxis("LookY", c.look.y);
  for (const ButtonField& b : kButtons) Engine::Input::SetVirtualButton(b.action, c.*b.field);
}

void PlayerInput::Release() { Write(PlayerCommands{}); }
