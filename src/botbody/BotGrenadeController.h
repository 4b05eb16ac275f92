#pragma once
// A bot's hand grenades. A throw plays the throwing animation, and 0.2 s later releases a grenade
// from the hand on the high ballistic arc toward the target (a lob when out of reach), spinning,
// credited to the bot's member. The action throws one per start; the count is the condition's.
#include <memory>

#include "bots/BotParts.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "weapons/BulletData.h"

class zn_AIAnimation;

class BotGrenadeController : public Engine::Component, public Source::Scripts::AI::IBotGrenadeController {
 public:
  static constexpr float Delay = 0.2f;              // seconds from the throw's start to the release
  static constexpr float AnimationDuration = 1.0f;  // seconds of the throw
  static constexpr float kSpinTorque = -5500.0f;    // about the grenade's right axis
  static constexpr std::string_view kGrenadeTemplate = "Weapons/HandGrenade";

  // Set on the template.
  Engine::Ref<zn_AIAnimation> animator;
  Engine::Ref<Engine::GameObject> firePoint;
  float damage = 90.0f;
  float speed = 14.0f;
  int grenadesAmount = 2;

  void Init(Source::Scripts::AI::BotController& bot) override;
  void ThrowGrenade() override;
  bool HasGrenade() const override { return grenadesAmount > 0; }

  const BulletData& GrenadeData() const { return grenadeData; }
  void OnDestroy() override { died_.Reset(); }

 private:
  void SetGrenadeData();
  Engine::Routine Throw();
  Engine::Routine BackToIdle();

  Engine::Ref<Source::Scripts::AI::BotController> bot_;
  BulletData grenadeData;
  Engine::Subscription died_;
};
