#pragma once
// A dead bot waiting to come back: its body (still in the scene until the respawn) and the game
// time its wait ends.
#include "bots/BotController.h"
#include "platform/core/Ref.h"

namespace Source::Scripts::AI {

struct BotRespawnWaiter {
  Engine::Ref<Source::Scripts::AI::BotController> BotController;
  double readyAt = 0.0;  // game time (Engine::Time::GameTime), seconds
};

}  // namespace Source::Scripts::AI
