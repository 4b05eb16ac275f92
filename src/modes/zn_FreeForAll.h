#pragma once
// The free-for-all's logic: the match ends when the player's kills or the best bot's reach the
// mode's goal. The player wins only with more kills than the best bot; equal kills go to the bot,
// also when time runs out.
#include <memory>

#include "match/zn_GameModeLogic.h"
#include "platform/core/Event.h"

namespace Source::Scripts::AI {
class BotsStatsController;
}

class zn_FreeForAll : public zn_GameModeLogic {
 public:
  void Awake() override;
  // The population's statistics, read for the best bot's kills.
  void BindBotStats(std::weak_ptr<const Source::Scripts::AI::BotsStatsController> stats) { stats_ = std::move(stats); }

  void OnLocalPoint(int points, Team team) override;
  bool isLocalPlayerWinner() const override;
  bool IsRegistered() const { return registered_; }

 private:
  int BestBotKills() const;
  void CheckGoal();

  std::weak_ptr<const Source::Scripts::AI::BotsStatsController> stats_;
  Engine::Subscription playerProperties_;
  bool registered_ = false;
  bool finished_ = false;
};
