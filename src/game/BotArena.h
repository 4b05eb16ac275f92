#pragma once
// Fights of bots only on a shipped map, headless: the map is loaded for viewing (geometry, physics,
// navigation, no player), the match services and a bots-only population of the mode are put on
// it, and the bots fight for a number of simulated seconds, respawning as in a match. Team one
// fights at one tier and team two at another (in a free-for-all every bot at the first). Used by
// `korvex-tool arena`, which proves that bots move, see, fire, hit and kill on every map.
#include <functional>
#include <string>

#include "catalogue/GameMode.h"
#include "modes/BotsManagerBase.h"

namespace Korvex {

struct ArenaSettings {
  std::string map;
  GameMode mode = GameMode::TDM;  // FFA or TDM
  int tierOne = 0;
  int tierTwo = 0;
  float seconds = 60.0f;  // simulated, per fight
};

struct ArenaFight {
  std::string winner;  // "team1", "team2" or "draw" in a team fight; the best bot's name, or "none"
  int kills = 0;
  int shots = 0;
  int hits = 0;       // hits bots took
  int stuck = 0;      // times a bot with a path to walk stayed put for kStuckSeconds
  std::string error;  // why the fight could not run; empty when it ran
};

// How long a bot with somewhere to go may stand still before it counts as stuck.
inline constexpr float kStuckSeconds = 3.0f;

// Runs one fight in the game whose frames `step` advances; `buildBot` makes each bot.
ArenaFight RunArenaFight(const ArenaSettings& settings, Source::Scripts::AI::BotsManagerBase::BotFactory buildBot,
                         const std::function<void(float seconds)>& step);

}  // namespace Korvex
