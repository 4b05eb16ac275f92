#pragma once
// How every mode logic ends its match: the final text from the player's point of view (a victory
// or a defeat) and the round finished on the match clock, which asks the logic who won.
namespace Source::Scripts::Modes {

void FinishMatch(bool playerWon);

}  // namespace Source::Scripts::Modes
