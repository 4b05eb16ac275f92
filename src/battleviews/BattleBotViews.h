#pragma once
// Joins the battle's bot population to its views: every bot the population spawns gets its HUD
// markers and its minimap arrow (gone when it dies), and every shot a bot fires is a noise of the
// battle for the fire-direction marker. It finds the population manager on the match services'
// object at its start; a battle without one (the shooting range) has nothing to join.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Source::Scripts::AI {
class BotController;
}

namespace Source::Scripts::UI {

class BattleBotViews : public Engine::Component {
 public:
  void Start() override;

  // The views of one bot.
  static void Attach(AI::BotController& bot);

 private:
  Engine::SubscriptionBag subscriptions_;
};

}  // namespace Source::Scripts::UI
