#pragma once
// One whole battle played headless in a booted game, from the menu's start (BattleData's
// StartBattle, the map's scene, the mode's population) to the end of the match, with the player
// standing still or played by a BattlePilot. Whatever the game stores at the end (a completed
// mission, the summary's payout) is stored as in play; the menu is loaded again afterwards. Used by
// `korvex-tool sim`, the soak script and the whole-match tests.
#include <functional>
#include <string>

#include "catalogue/GameMode.h"

namespace Korvex {

struct SimulationSettings {
  GameMode mode = GameMode::FFA;
  int mapIndex = 0;    // in the catalogue's AllScenes
  int mission = 0;     // with MS
  bool valiant = false;
  bool autopilot = false;
  // Simulated seconds allowed beyond the room's match time before the run is called hung.
  float graceSeconds = 30.0f;
};

struct SimulatedMatch {
  bool won = false;
  int kills = 0;     // the player's
  int deaths = 0;    // the player's
  float seconds = 0; // of play, until the match ended
  std::string error; // why the match did not run to its end; empty when it did
};

// Plays one match in the game whose frames `step` advances (one call: one frame of `seconds`).
SimulatedMatch RunSimulatedMatch(const SimulationSettings& settings, const std::function<void(float seconds)>& step);

}  // namespace Korvex
