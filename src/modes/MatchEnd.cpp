#include "modes/MatchEnd.h"

#include "match/zn_MatchTimeManager.h"
#include "match/zn_UIReferences.h"

namespace Source::Scripts::Modes {

void FinishMatch(bool playerWon) {
  // The HUD reads Team1 as the player's victory and anything else as a defeat.
  if (auto* hud = zn_UIReferences::Instance()) hud->SetFinalText(playerWon ? Team::Team1 : Team::Team2);
  if (auto* clock = zn_MatchTimeManager::Instance()) clock->FinishRound();
}

}  // namespace Source::Scripts::Modes
