#pragma once
// The logic of one game mode (free-for-all, team fight, mission). Exactly one registers itself with
// the game manager per match (zn_GameManager::IsGameMode); the manager then routes points, the
// player's death and room changes to it and asks it who won.
#include <nlohmann/json_fwd.hpp>

#include "match/MatchTypes.h"
#include "platform/core/Component.h"

class zn_GameModeLogic : public Engine::Component {
 public:
  // Points scored by a kill, for `team` (Team::None in modes without teams).
  virtual void OnLocalPoint(int points, Team team) = 0;
  virtual void OnLocalPlayerDeath() {}
  // Room properties that changed (the changed keys only).
  virtual void OnRoomPropertiesUpdate(const nlohmann::json&) {}
  virtual bool isLocalPlayerWinner() const = 0;
};
