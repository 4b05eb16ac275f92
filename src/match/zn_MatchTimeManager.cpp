/*
 * Runs two countdowns in turn: match time while the manager is in the Playing state, then the
 * final countdown once FinishRound has set finished_. FinishRound can be reached from Update or
 * called from outside, and it moves the manager to Finishing.
 */
#include "match/zn_MatchTimeManager.h"

#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_RoomSettings.h"
#include "match/zn_UIReferences.h"
#include "match/SceneInstance.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"

namespace {

SceneInstance<zn_MatchTimeManager> g_clock("zn_MatchTimeManager");
Engine::StaticState<Engine::Event<>> g_gameFinish("zn_MatchTimeManager.OnGameFinish");

}  // namespace

zn_MatchTimeManager* zn_MatchTimeManager::Instance() { return g_clock.Get(); }

Engine::Event<>& zn_MatchTimeManager::OnGameFinish() { return *g_gameFinish; }

void zn_MatchTimeManager::Awake() {
  g_clock.Claim(*this);
  // A match time of 0 never runs out, because Update returns before counting; such a match ends
  // only when something else calls FinishRound.
  remaining_ = static_cast<float>(zn_RoomSettings::MatchTime());
}

void zn_MatchTimeManager::OnDestroy() { g_clock.Release(*this); }

void zn_MatchTimeManager::Update() {
  const float dt = Engine::Time::DeltaTime();
  if (finished_) {
    if (finalCountdown_ > 0.0f) {
      finalCountdown_ -= dt;
      if (finalCountdown_ <= 0.0f) {
        // Exactly 0 fails the outer test on later frames, so the fade is requested once.
        finalCountdown_ = 0.0f;
        if (auto* hud = zn_UIReferences::Instance()) hud->FinalFade(true, true, 0.0f);
      }
    }
    return;
  }
  const zn_GameManager* manager = zn_GameManager::Instance();
  if (!manager || manager->GameState() != MatchState::Playing || remaining_ <= 0.0f) return;
  remaining_ -= dt;
  if (remaining_ <= 0.0f) {
    remaining_ = 0.0f;
    FinishRound();
  }
}

void zn_MatchTimeManager::FinishRound() {
  zn_GameManager* manager = zn_GameManager::Instance();
  // The winner is settled before OnRoundEnd, so nothing its listeners change can alter the result.
  const bool won = manager && manager->isLocalPlayerWinner();
  zn_EventHandler::OnRoundEnd().Raise();
  if (won) zn_EventHandler::OnWinRound().Raise();
  // Later calls still raise the events above but stop here, so the final countdown is not
  // restarted.
  if (finished_) return;
  finished_ = true;
  if (zn_RoomSettings::MatchStyle() == RoundStyle::OneMacht) OnGameFinish().Raise();
  finalCountdown_ = kFinalCountdownSeconds;
  if (manager) manager->SetGameState(MatchState::Finishing);
}
