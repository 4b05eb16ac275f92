#pragma once
// The procedural animation of a first-person weapon model as pure functions of time: for each step
// the weapon animation plays (draw, hide, reload by magazine or shell, knife swing, grenade throw)
// the offsets of the model and its moving parts at a fraction of the step's length, plus the kick
// of one shot and the working of a pump or bolt. The model component applies them; tests read them.
#include <string_view>

#include "platform/core/Math.h"

namespace ViewModelMotion {

enum class Action { Idle, Draw, Hide, Reload, StartReload, Insert, EndReload, Knife, Grenade, ReadyForThrow };

// The action a weapon-animation state plays ("Draw", "Reload", "QuickKnife" …); Idle for the
// states that only kick or settle ("Fire", "AimFire", "CancelReload") and for unknown names.
Action ActionOf(std::string_view state);

struct Offset {
  Engine::Vector3 position{0.0f};  // metres, in the weapon's space
  Engine::Vector3 euler{0.0f};     // degrees
};

struct Frame {
  Offset model;            // the whole model with the hands
  Offset leftHand;         // the left hand, relative to its grip
  float magazineDrop = 0;  // metres the magazine has left its well; over kMagazineHidden it is out of view
  float actionTravel = 0;  // 0 closed … 1 fully worked (slide, bolt, pump)
  float shell = -1;        // a shell on its way into the port: 0 at the hand … 1 in; below 0 none
  bool pinPulled = false;  // the grenade's pin is out
};

inline constexpr float kMagazineHidden = 0.2f;
// How long a new step takes to blend in from the pose the model was in, seconds.
inline constexpr float kBlendSeconds = 0.08f;

// The offsets of `action` at fraction `t` (0 start … 1 end, clamped) of its length. For a grenade
// throw `release` is the fraction at which the grenade leaves the hand.
Frame Evaluate(Action action, float t, float release = 0.6f);

// The recoil kick of a shot `since` seconds ago, scaled by `strength` (1 for a pistol).
Offset Kick(float since, float strength);
// How far a pump or bolt is worked `since` seconds after it started over `length` seconds (0…1…0).
float Cycle(float since, float length);
// The turn of the weapon holder (degrees) while the hands work a sniper's bolt, `since` seconds
// into a cycle of `length` seconds: the rifle rolled in and dipped, then brought back; zero outside.
Engine::Vector3 BoltWorkTurn(float since, float length);

Offset Blend(const Offset& from, const Offset& to, float w);

}  // namespace ViewModelMotion
