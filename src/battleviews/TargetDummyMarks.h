#pragma once
// The shooting range's practice dummies as marked bots: an enemy of tier 0 whose bar follows the
// hits it takes. A dummy stands up whole again instead of dying, so it never raises Died.
#include "battleviews/MarkedBot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TargetDummy;

namespace Source::Scripts::UI {

class TargetDummyMarks : public Engine::Component, public IMarkedBot {
 public:
  // Marks the dummy on `indicators`' HUD; the component goes with the dummy's object.
  static void Attach(TargetDummy& dummy, class IndicatorsController& indicators);

  Engine::GameObject& MarkedObject() override { return gameObject(); }
  int TierNumber() const override { return 0; }
  float Health() const override;
  float MaxHealth() const override;
  bool IsPlayerAlly() const override { return false; }
  Engine::Event<float>& HealthChanged() override { return healthChanged_; }
  Engine::Event<>& Died() override { return died_; }

 private:
  Engine::Ref<TargetDummy> dummy_;
  Engine::Event<float> healthChanged_;
  Engine::Event<> died_;
  Engine::Subscription hits_;
};

}  // namespace Source::Scripts::UI
