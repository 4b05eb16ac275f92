#pragma once
// The match settings as the room holds them: the game mode, the goal, the match time and style.
// Read from the room's properties on every call, so they always agree with the room.
#include "catalogue/GameMode.h"
#include "match/MatchTypes.h"

class zn_RoomSettings {
 public:
  // FFA when the room names no mode.
  static GameMode currentGameMode();
  // The goal of the match (kills or points to win); 0 when the room sets none.
  static int GameGoal();
  // Match time, seconds; 0 when the room sets none.
  static int MatchTime();
  static RoundStyle MatchStyle();
};
