#pragma once
// A row of armed bots to look at (`korvex --scene MAP --lineup N`): N bots of both sides of a team
// fight, the player's side and the other in turn, stand in an arc in front of the player and are
// marked as a team fight marks them (allies' bars and icons, enemies' markers). Some walk back and
// forth across the view, the enemies aim at the player, and an enemy near the middle is shot by
// the player a second in so that its body falls as a ragdoll. They never fire: the lineup is for screenshots and for the
// frame-time benchmark of bots in view.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Korvex {

// How many bots the next battle lines up (0: none).
void SetLaunchLineup(int count);
int LaunchLineup();

// Builds the lineup in front of the local player of the battle being started.
void StandBotLineup(int count);

}  // namespace Korvex
