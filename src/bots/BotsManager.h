#pragma once
// What a bot needs of its population manager. The mode's manager (free-for-all, team fight,
// mission) implements it; it outlives its bots, which reach it through an InterfaceRef.
#include "bots/BotsEvents.h"

namespace Source::Scripts::AI {

class RoomMembersController;

class BotsManager {
 public:
  virtual ~BotsManager() = default;
  // The population's event hub.
  virtual BotsEvents& Events() = 0;
  // The member registry of the battle: who is an enemy or an ally of whom.
  virtual RoomMembersController& Members() = 0;
  // A bot killed someone: the killer's member id (per-mode scoring).
  virtual void SetBotKill(int killerId) = 0;
};

}  // namespace Source::Scripts::AI
