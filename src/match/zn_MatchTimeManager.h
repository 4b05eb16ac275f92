#pragma once
// The match clock (one per battle, Instance()): counts the room's match time down while the match
// is playing and finishes the round when it runs out. FinishRound() ends the match: OnRoundEnd,
// then OnWinRound when the player won; the first call also opens the end-of-match summary (when
// the match is one match with a summary), hides the sight and starts the final countdown back to
// the menu.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class zn_MatchTimeManager : public Engine::Component {
 public:
  // Seconds from the end of the match to the return to the menu, unless the player leaves first.
  static constexpr float kFinalCountdownSeconds = 60.0f;

  static zn_MatchTimeManager* Instance();
  // Raised by the first FinishRound of a one-match battle: the end-of-match summary opens.
  static Engine::Event<>& OnGameFinish();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void FinishRound();
  // Seconds of match time left (0 when the room sets no time).
  float RemainingTime() const { return remaining_; }
  bool IsFinished() const { return finished_; }
  bool SightVisible() const { return !finished_; }
  // Seconds until the return to the menu, once the match has finished; negative before.
  float FinalCountdown() const { return finalCountdown_; }

 private:
  float remaining_ = 0.0f;
  float finalCountdown_ = -1.0f;
  bool finished_ = false;
};
