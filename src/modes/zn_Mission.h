#pragma once
// The mission's logic (one per mission battle, Instance()). It registers for MS, follows the bots'
// death count and wins when every bot of the mission's container has died; the player's death
// loses it; when time runs out the match clock ends the match and the player has not won. A won
// mission is stored as completed under its map before the match finishes.
#include "match/zn_GameModeLogic.h"
#include "platform/core/Event.h"

namespace Source::Scripts::Modes {
class MissionSpawnPointsManager;
}

class zn_Mission : public zn_GameModeLogic {
 public:
  static zn_Mission* Instance();

  // Registers with the game manager for MS (which creates the mission's bot population).
  void Awake() override;
  void OnDestroy() override;

  // After registration: follows the bots' death count and prepares the mission's spawn points
  // (threshold points follow the living count). False when the map has no container for the
  // mission, a content error: nothing is followed then.
  bool Prepare(Source::Scripts::Modes::MissionSpawnPointsManager& points, int missionNumber,
               Engine::Event<int>& deathsCounterChanged, Engine::Event<int, bool>& aliveCounterChanged);

  // Ends the mission once: stores a win, sets the final text and finishes the round.
  void FinishGame(bool isWin);

  void OnLocalPoint(int, Team) override {}
  void OnLocalPlayerDeath() override { FinishGame(false); }
  bool isLocalPlayerWinner() const override { return isWin; }
  bool IsRegistered() const { return registered_; }

  int enemiesAmount = 0;
  bool isWin = false;
  bool isFinish = false;

 private:
  Engine::Subscription deaths_;
  bool registered_ = false;
};
