#pragma once
// What the look step asks of parts built elsewhere: the touch look pad of the phone HUD and the
// player's aim assistance. Each is optional; without it the look step does without.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The phone HUD's look pad: the look finger's movement this frame, scaled.
class zn_TouchLookPad : public Engine::Component {
 public:
  // (horizontal, vertical) × sensitivity × frame time.
  virtual Engine::Vector2 GetInput(float sensitivity) const = 0;
  // The pad of the battle being played, or null (a desktop without the touch HUD).
  static zn_TouchLookPad* Instance();

 protected:
  // A pad claims the place when it wakes and gives it up when destroyed.
  void Claim();
  void Release();
};

// The pull of the aim toward a target: the correction for a frame's (pitch, yaw) look input.
class zn_LookAssist : public Engine::Component {
 public:
  virtual Engine::Vector2 CalculateAutoAim(Engine::Vector2 pitchYawInput) = 0;
};
