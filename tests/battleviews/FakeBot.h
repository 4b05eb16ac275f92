#pragma once
// A bot as the HUD markers see it, driven by the test: a root object with a tier, a side, health
// that the test changes and a death the test raises.
#include <string>

#include "battleviews/MarkedBot.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace Testing {

class FakeBot : public Engine::Component, public Source::Scripts::UI::IMarkedBot {
 public:
  static FakeBot& Make(const std::string& name, Engine::Vector3 at, int tier, bool ally, float maxHealth = 100.0f) {
    auto& bot = Engine::GameObject::Create(name).AddComponent<FakeBot>();
    bot.transform().SetPosition(at);
    bot.tier = tier;
    bot.ally = ally;
    bot.health = bot.maxHealth = maxHealth;
    return bot;
  }

  Engine::GameObject& MarkedObject() override { return gameObject(); }
  int TierNumber() const override { return tier; }
  float Health() const override { return health; }
  float MaxHealth() const override { return maxHealth; }
  bool IsPlayerAlly() const override { return ally; }
  Engine::Event<float>& HealthChanged() override { return healthChanged; }
  Engine::Event<>& Died() override { return died; }

  void Hit(float damage) {
    health = std::max(0.0f, health - damage);
    healthChanged.Raise(health);
    if (health <= 0.0f) died.Raise();
  }

  int tier = 0;
  bool ally = false;
  float health = 100.0f;
  float maxHealth = 100.0f;
  Engine::Event<float> healthChanged;
  Engine::Event<> died;
};

}  // namespace Testing
