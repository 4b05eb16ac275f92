#pragma once
// The event hub of one bot population: the population manager, the bots' perception, the
// statistics and the HUD meet here without knowing each other. One per population manager.
// Subscribers keep the returned Subscription as a member.
#include "match/RoomMember.h"
#include "platform/core/Event.h"

namespace Source::Scripts::AI {

class BotController;

struct BotsEvents {
  // A bot was created; `onStart` is true for the first wave.
  Engine::Event<BotController&, bool> Spawned;
  // A bot fired a shot (heard by other bots).
  Engine::Event<BotController&> Fired;
  // A bot killed someone: the killer's member id.
  Engine::Event<int> Killed;
  // A bot died.
  Engine::Event<BotController&> Died;
  // The number of living bots changed; `onStart` while the first wave spawns.
  Engine::Event<int, bool> AliveCounterChanged;
  // The number of bot deaths changed.
  Engine::Event<int> DeathsCounterChanged;
  // A bot set a target (raised on every SetTarget, also for the same target again).
  Engine::Event<BotController&, const RoomMemberPtr&> SomeoneSetTarget;
};

}  // namespace Source::Scripts::AI
