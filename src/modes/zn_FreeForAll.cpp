/*
 * Ends the free-for-all at its kill goal. Both a change of the player's Kills property and a point
 * reported through OnLocalPoint lead to CheckGoal, which compares the player with the best bot.
 * finished_ lets only the first success reach FinishMatch.
 */
#include "modes/zn_FreeForAll.h"

#include <algorithm>

#include "match/PropertiesKeys.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_RoomSettings.h"
#include "modes/BotsStatsController.h"
#include "modes/MatchEnd.h"
#include "platform/core/OfflineRoom.h"

namespace {

int PlayerKills() { return zn_Extensions::GetPlayerProperty(Engine::OfflineRoom::LocalPlayer(), PropertiesKeys::Kills); }

}  // namespace

void zn_FreeForAll::Awake() {
  zn_GameManager* manager = zn_GameManager::Instance();
  registered_ = manager && manager->IsGameMode(GameMode::FFA, *this);
  if (!registered_) return;
  playerProperties_ = Engine::OfflineRoom::PlayerPropertiesChanged().Subscribe(
      [this](const Engine::RoomPlayer&, const nlohmann::json& changes) {
        if (changes.contains(PropertiesKeys::Kills)) CheckGoal();
      });
}

void zn_FreeForAll::OnLocalPoint(int, Team) { CheckGoal(); }

int zn_FreeForAll::BestBotKills() const {
  const auto stats = stats_.lock();
  const auto* leader = stats ? stats->GetKillsLeader() : nullptr;
  // Without statistics or a leader the bots count as having 0 kills, so a single player kill is
  // enough to lead.
  return leader ? leader->Kills : 0;
}

bool zn_FreeForAll::isLocalPlayerWinner() const { return PlayerKills() > BestBotKills(); }

void zn_FreeForAll::CheckGoal() {
  const int goal = zn_RoomSettings::GameGoal();
  // A goal of 0 or less means there is no kill limit.
  if (finished_ || goal <= 0) return;
  if (std::max(PlayerKills(), BestBotKills()) < goal) return;
  // Set before FinishMatch, so a CheckGoal triggered from within it returns at once.
  finished_ = true;
  Source::Scripts::Modes::FinishMatch(isLocalPlayerWinner());
}
