#pragma once
// Kills, deaths and score of every bot of a population, by member id, and the population's living
// and dead counters. Statistics are kept per member, so they survive respawns. The population
// manager feeds it from its event hub; it raises the hub's counter events itself.
#include <map>

#include "match/RoomMember.h"
#include "platform/core/Event.h"

namespace Source::Scripts::AI {

struct BotStats {
  RoomMemberPtr RoomMember;
  int Score = 0;
  int Kills = 0;
  int Deaths = 0;
};

class BotsStatsController {
 public:
  // `aliveCounterChanged` (count, onStart) and `deathsCounterChanged` (count) are the hub's.
  BotsStatsController(int scorePerKill, Engine::Event<int, bool>& aliveCounterChanged,
                      Engine::Event<int>& deathsCounterChanged);

  // A bot of `member` was created (a respawn keeps the member's statistics).
  void OnSpawned(const RoomMemberPtr& member, bool onStart);
  // The bot of member `killerId` killed someone; ids without statistics are ignored.
  void OnKilled(int killerId);
  // The bot of `member` died.
  void OnDied(const RoomMember& member);

  // The statistics with the most kills; on equal kills the later entry in id order. Null when
  // there are none.
  const BotStats* GetKillsLeader() const;
  const BotStats* Find(int memberId) const;
  const std::map<int, BotStats>& Stats() const { return stats_; }
  int aliveCounter() const { return alive_; }
  int deathsCounter() const { return deaths_; }

 private:
  int scorePerKill_;
  Engine::Event<int, bool>& aliveChanged_;
  Engine::Event<int>& deathsChanged_;
  std::map<int, BotStats> stats_;
  int alive_ = 0;
  int deaths_ = 0;
};

}  // namespace Source::Scripts::AI
