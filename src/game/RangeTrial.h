#pragma once
// A trial of one catalogue weapon on the shooting range, played by the autopilot through the
// player's commands: the range is loaded afresh, the weapon drawn, and the autopilot shoots the
// dummies down the lane (walks up to one with a knife, throws at one with a grenade), reloading
// when the magazine runs dry, until the weapon has reloaded twice or used what it had. Used by
// `korvex-tool range` and the tests that check the damage against the rules.
#include <functional>
#include <string>
#include <vector>

#include "damage/TargetDummy.h"

namespace Korvex {

struct RangeTrialResult {
  int weaponId = 0;
  std::string name;       // the weapon's name as the player reads it
  int shots = 0;          // bullets and pellets fired, knife swings, grenades and shells let go
  int hits = 0;           // hits the dummies took
  int damage = 0;         // what those hits dealt, after the body-part multipliers
  int reloads = 0;        // reloads started
  int baseDamage = 0;     // the weapon's damage per bullet at the player's level
  bool hasMagazine = false;
  std::vector<DummyHit> hitLog;  // every hit, in order
  std::string error;      // why the trial could not run; empty when it ran
};

// Runs the trial in the game whose frames `step` advances (one call: one frame of `seconds`).
RangeTrialResult RunRangeTrial(int weaponId, const std::function<void(float seconds)>& step);

}  // namespace Korvex
