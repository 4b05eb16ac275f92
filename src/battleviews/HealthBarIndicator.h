#pragma once
// The health bar over a bot with its tier number. An ally's bar is always shown and follows the
// health; an enemy's bar starts hidden, shows from the first change of health and hides again once
// the bar's trailing part has settled, and carries a skull when the bot's tier is above the best
// tier of the two weapons the player took into battle. The bar goes when the bot dies. A bar near
// the screen's edge is pushed in to show whole; one whose bot's head left the view is hidden.
#include "battleviews/Indicator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Label;
}

namespace Source::Scripts::UI {

class IMarkedBot;
class SlowSlider;

class HealthBarIndicator : public Indicator {
 public:
  virtual void Init(IMarkedBot& bot);
  virtual void OnHealthChange(float value);
  void OnDeath() { DestroySelf(); }
  void UpdatePosition(const MarkerFrame& frame) override;

  int TierNumber = 0;
  const SlowSlider& Bar() const { return *bar_; }
  const Engine::UI::Label& TierLabel() const { return *tierLabel_; }

 protected:
  virtual glm::vec4 BarColor() const = 0;
  void Build(Engine::UI::Node& root) override;
  void Unsubscribe() override;
  SlowSlider& MutableBar() { return *bar_; }
  // How far the marker's pieces reach past the bar's sides, canvas units: the tier number on the
  // left, anything a kind adds on the right, and half the height of the tallest piece.
  float reachLeft_ = 0.0f;
  float reachRight_ = 0.0f;
  float halfHeight_ = 0.0f;

 private:
  void KeepOnScreen(Engine::Vector2 canvasSize);

  Engine::UI::Label* tierLabel_ = nullptr;
  SlowSlider* bar_ = nullptr;
  Engine::Subscription healthChanged_;
  Engine::Subscription died_;
};

class AllyHealthBarIndicator : public HealthBarIndicator {
 protected:
  glm::vec4 BarColor() const override;
};

class EnemyHealthBarIndicator : public HealthBarIndicator {
 public:
  void Init(IMarkedBot& bot) override;
  void OnHealthChange(float value) override;
  bool SkullShown() const;

  // The best tier among the weapons the player carries into battle.
  static int PlayerWeaponsTier();

 protected:
  glm::vec4 BarColor() const override;
  void Build(Engine::UI::Node& root) override;
  void Unsubscribe() override;

 private:
  Engine::UI::Label* skull_ = nullptr;
  Engine::Subscription settled_;
};

}  // namespace Source::Scripts::UI
