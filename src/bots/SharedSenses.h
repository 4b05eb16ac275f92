#pragma once
// Hearing shots and seeing allies choose targets, routed once per event for the whole population:
// a shot or a choice is handed only to the bots within reach of it (a range query on the member
// grid), instead of every bot listening to every event of the battle. A bot's ListenShot and
// ObserveSomeoneSetTarget calculations register it here with their radius.
#include <cstddef>
#include <vector>

#include "match/RoomMember.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::AI {

class BotController;
class RoomMembersController;
struct BotsEvents;

class SharedSenses {
 public:
  enum class Sense { Hearing, AllyTargets };

  // Follows the population's shots and choices and the player's shots.
  void Init(RoomMembersController& members, BotsEvents& events);
  // `bot` (living, registered member) takes in `sense` within `radius` metres; a respawned bot of the
  // same member replaces the dead one.
  void Listen(Sense sense, const RoomMember& member, BotController& bot, float radius);

  // The same routes as the events take, for a shot and a choice.
  void OnShot(const RoomMemberPtr& shooter);
  void OnTargetSet(BotController& setter, const RoomMemberPtr& target);

 private:
  struct Listener {
    Engine::Ref<BotController> bot;
    float radiusSq[2] = {-1.0f, -1.0f};  // by Sense; below 0 when not listening
  };
  std::vector<const RoomMemberPtr*>& Scratch();
  // The bot of `member` when it takes in `sense`, with its radius²; else null.
  BotController* ListeningBot(const RoomMember& member, Sense sense, float& radiusSq) const;

  RoomMembersController* members_ = nullptr;
  std::vector<Listener> listeners_;  // by member index in the registry
  float maxRadius_[2] = {0.0f, 0.0f};
  // Routing may nest (a bot that takes an ally's target raises a choice of its own): one scratch
  // list per depth.
  std::vector<std::vector<const RoomMemberPtr*>> scratch_;
  std::size_t depth_ = 0;
  Engine::Subscription botShots_;
  Engine::Subscription playerShots_;
  Engine::Subscription choices_;
};

}  // namespace Source::Scripts::AI
