/*
 * Carries a mission from registration to a single result. Awake has to register for MS before
 * Prepare is called, or Prepare refuses. From then on the death count leads to FinishGame(true)
 * and the player's death to FinishGame(false), whichever comes first.
 */
#include "modes/zn_Mission.h"

#include "match/BattleData.h"
#include "match/SceneInstance.h"
#include "match/zn_GameManager.h"
#include "modes/MatchEnd.h"
#include "modes/MissionSpawnPointsManager.h"
#include "progression/MissionManager.h"

namespace {
SceneInstance<zn_Mission> g_instance("zn_Mission");

bool HasStartPoint(const Source::Scripts::Modes::MissionSpawnPointsManager& points) {
  for (const auto& point : points.CurrentContainer()) {
    if (point.IsStartPoint()) return true;
  }
  return false;
}

}  // namespace

zn_Mission* zn_Mission::Instance() { return g_instance.Get(); }

void zn_Mission::Awake() {
  g_instance.Claim(*this);
  zn_GameManager* manager = zn_GameManager::Instance();
  registered_ = manager && manager->IsGameMode(GameMode::MS, *this);
}

void zn_Mission::OnDestroy() { g_instance.Release(*this); }

bool zn_Mission::Prepare(Source::Scripts::Modes::MissionSpawnPointsManager& points, int missionNumber,
                         Engine::Event<int>& deathsCounterChanged, Engine::Event<int, bool>& aliveCounterChanged) {
  if (!registered_) return false;
  // A mission without a start point could never begin nor be won.
  if (!points.Init(aliveCounterChanged, missionNumber) || !HasStartPoint(points)) return false;
  // The handler reads enemiesAmount when the event is raised, so it sees the value assigned below.
  // HasStartPoint has already ruled out an empty container, so that value is at least 1; with 5
  // points the fifth death wins.
  deaths_ = deathsCounterChanged.Subscribe([this](int deaths) {
    if (deaths >= enemiesAmount) FinishGame(true);
  });
  enemiesAmount = static_cast<int>(points.CurrentContainer().size());
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->SetGameState(MatchState::Starting);
  return true;
}

void zn_Mission::FinishGame(bool won) {
  // The first result stands: the player dying after the last bot cannot turn a win into a loss.
  if (isFinish) return;
  isFinish = true;
  isWin = won;
  deaths_.Reset();
  if (won) {
    const BattleData& battle = BattleData::Current();
    Source::Scripts::Missions::MissionManager::CompleteMission(battle.currentMapIndex, battle.currentMissionNumber);
  }
  Source::Scripts::Modes::FinishMatch(won);
}
