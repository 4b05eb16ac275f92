#pragma once
// A bot of the battle as its HUD markers see it: the adapter on the bot's root that reads its tier,
// side and health (zn_AIShooterHealth) and forwards the health's changes and the controller's death
// (which also takes its arrow off the minimap).
#include "battleviews/MarkedBot.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class zn_AIShooterHealth;

namespace Source::Scripts::AI {
class BotController;
}

namespace Source::Scripts::UI {

class BotMarks : public Engine::Component, public IMarkedBot {
 public:
  // Adds the adapter to a bot initialised by its population manager.
  static BotMarks& Attach(AI::BotController& bot);

  Engine::GameObject& MarkedObject() override { return gameObject(); }
  int TierNumber() const override { return tier_; }
  float Health() const override;
  float MaxHealth() const override;
  bool IsPlayerAlly() const override { return ally_; }
  Engine::Event<float>& HealthChanged() override { return healthChanged_; }
  Engine::Event<>& Died() override { return died_; }

 private:
  Engine::Ref<zn_AIShooterHealth> health_;
  int tier_ = 0;
  bool ally_ = false;
  Engine::Event<float> healthChanged_;
  Engine::Event<> died_;
  Engine::Subscription healthSubscription_;
  Engine::Subscription deathSubscription_;
};

}  // namespace Source::Scripts::UI
