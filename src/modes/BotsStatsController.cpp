/*
 * Keeps a bot population's spawn, kill and death numbers, per member and in total. A spawn creates
 * the member's entry; kills and deaths only look it up, so an id that never spawned gains none.
 * Each total changes before its event is raised, so a handler already reads the new value.
 */
#include "modes/BotsStatsController.h"

namespace Source::Scripts::AI {

BotsStatsController::BotsStatsController(int scorePerKill, Engine::Event<int, bool>& aliveCounterChanged,
                                         Engine::Event<int>& deathsCounterChanged)
    : scorePerKill_(scorePerKill), aliveChanged_(aliveCounterChanged), deathsChanged_(deathsCounterChanged) {}

void BotsStatsController::OnSpawned(const RoomMemberPtr& member, bool onStart) {
  if (member) stats_.try_emplace(member->Id, BotStats{member});
  // A null member gets no entry but still counts as living.
  ++alive_;
  aliveChanged_.Raise(alive_, onStart);
}

void BotsStatsController::OnKilled(int killerId) {
  const auto it = stats_.find(killerId);
  if (it == stats_.end()) return;
  ++it->second.Kills;
  it->second.Score += scorePerKill_;
}

void BotsStatsController::OnDied(const RoomMember& member) {
  if (const auto it = stats_.find(member.Id); it != stats_.end()) ++it->second.Deaths;
  ++deaths_;
  deathsChanged_.Raise(deaths_);
  // The deaths event has gone out while the living count still included this bot.
  --alive_;
  aliveChanged_.Raise(alive_, false);
}

const BotStats* BotsStatsController::GetKillsLeader() const {
  const BotStats* leader = nullptr;
  for (const auto& [id, stats] : stats_) {
    // With kills 2, 3, 3 in id order, >= moves the lead on to the third entry.
    if (!leader || stats.Kills >= leader->Kills) leader = &stats;
  }
  return leader;
}

const BotStats* BotsStatsController::Find(int memberId) const {
  const auto it = stats_.find(memberId);
  return it != stats_.end() ? &it->second : nullptr;
}

}  // namespace Source::Scripts::AI
