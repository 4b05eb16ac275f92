#pragma once
// The player driven by code: each frame it fills the same commands record the keyboard, mouse,
// controller and touch buttons fill, and writes it through the input bindings' virtual sources,
// so movement, look, weapons and aiming react exactly as they do to a person. Turning to a point
// goes through the look axes (one unit a frame at most, scaled by the look's sensitivity in
// force), so recoil, aiming sensitivity and the vertical clamp all apply. Used by the shooting
// range's runs, tests and, later, the simulator.
#include "controls/PlayerInput.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class MouseLook;

class Autopilot : public Engine::Component {
 public:
  // What is held every frame until changed: move, run, crouch, fire, aim.
  PlayerCommands held;

  // Puts an autopilot on `player` (the root with the look), seeing through `eye` (its camera).
  static Autopilot& Attach(Engine::GameObject& player, Engine::GameObject& eye);

  // Turns the view towards `point` and keeps it there; StopLooking leaves the look to nothing.
  void LookAt(Engine::Vector3 point);
  void StopLooking() { looking_ = false; }
  // Degrees between the view and the point looked at (0 when not looking).
  float AimError() const;

  // One-frame presses, sent with the next frame's record.
  void PressReload() { pressed_.reload = true; }
  void PressJump() { pressed_.jump = true; }
  void PressSwitchNext() { pressed_.switchNext = true; }
  void PressSwitchPrevious() { pressed_.switchPrevious = true; }
  void PressLauncher() { pressed_.launcher = true; }
  void PressKnife() { pressed_.knife = true; }

  void Update() override;
  void OnDisable() override;

 private:
  // Look axes that turn the view to the point, each within one unit.
  Engine::Vector2 LookInput() const;

  Engine::Ref<MouseLook> look_;
  Engine::Ref<Engine::GameObject> eye_;
  PlayerCommands pressed_;
  Engine::Vector3 target_{0.0f};
  bool looking_ = false;
};
