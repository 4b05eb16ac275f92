#pragma once
// The team fight's logic: every kill adds to the killer's team score in the room; the match ends
// when either score reaches the mode's goal. The team with the higher score wins; equal scores
// mean no winner, which is a defeat for the player.
#include "match/zn_GameModeLogic.h"

class zn_TeamDeathMatch : public zn_GameModeLogic {
 public:
  void Awake() override;

  void OnLocalPoint(int points, Team team) override;
  bool isLocalPlayerWinner() const override;
  bool IsRegistered() const { return registered_; }

 private:
  bool registered_ = false;
  bool finished_ = false;
};
