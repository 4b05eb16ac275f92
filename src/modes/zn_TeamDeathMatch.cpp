/*
 * Keeps the team scores and ends the fight at the goal. OnLocalPoint passes the points to the
 * room's score, then reads both scores back from the room; finished_ keeps FinishMatch to one
 * call.
 */
#include "modes/zn_TeamDeathMatch.h"

#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_RoomSettings.h"
#include "modes/MatchEnd.h"

namespace {

Team OtherTeam(Team team) { return team == Team::Team1 ? Team::Team2 : Team::Team1; }

}  // namespace

void zn_TeamDeathMatch::Awake() {
  zn_GameManager* manager = zn_GameManager::Instance();
  registered_ = manager && manager->IsGameMode(GameMode::TDM, *this);
}

void zn_TeamDeathMatch::OnLocalPoint(int points, Team team) {
  if (finished_ || (team != Team::Team1 && team != Team::Team2)) return;
  zn_Extensions::SetTeamScore(team, points);
  const int goal = zn_RoomSettings::GameGoal();
  // A goal of 0 or less sets no limit. With a goal of 50, 49:49 plays on and 50:49 ends the match.
  if (goal <= 0 || (zn_Extensions::GetRoomScore(Team::Team1) < goal && zn_Extensions::GetRoomScore(Team::Team2) < goal)) {
    return;
  }
  finished_ = true;
  Source::Scripts::Modes::FinishMatch(isLocalPlayerWinner());
}

bool zn_TeamDeathMatch::isLocalPlayerWinner() const {
  const zn_GameManager* manager = zn_GameManager::Instance();
  // Without a manager or a chosen side, the player is counted as Team1.
  const Team mine = manager && manager->LocalTeam != Team::None ? manager->LocalTeam : Team::Team1;
  return zn_Extensions::GetRoomScore(mine) > zn_Extensions::GetRoomScore(OtherTeam(mine));
}
