#pragma once
// A row of armed bots to look at (`korvex --scene MAP --lineup N`): N bots of both sides of a team
// fight stand in an arc in front of the player, the odd ones walking back and forth across the
// view, every other one aiming at the player, and one of them shot by the player a second in so
// that its body falls as a ragdoll. They never fire: the lineup is for screenshots and for the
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
