#pragma once
// What the player is told to do this frame, as one record. People (keyboard, mouse, controller,
// the touch HUD's buttons) and code (the autopilot, tests) drive the player through the same
// named actions of the input bindings: Read() takes this frame's record from them, Write() sets
// them from code through their virtual sources. Nothing reaches the movement, the look or the gun
// any other way.
#include "platform/core/Math.h"

struct PlayerCommands {
  Engine::Vector2 move{0.0f};  // x right, y forward, each -1..1
  Engine::Vector2 look{0.0f};  // "Mouse X", "Mouse Y" this frame; × sensitivity gives degrees
  bool run = false;
  bool crouch = false;
  bool jump = false;  // pressed this frame
  bool fire = false;
  bool aim = false;
  bool reload = false;
  bool switchNext = false;
  bool switchPrevious = false;
  bool launcher = false;
  bool knife = false;
};

class PlayerInput {
 public:
  static PlayerCommands Read();
  // Holds the record's buttons and axes (virtual sources) until the next Write; a press written and
  // released before the frame's input step still counts once. Look axes from code are at most one
  // unit a frame.
  static void Write(const PlayerCommands& commands);
  // Lets go of everything code holds.
  static void Release();
};
