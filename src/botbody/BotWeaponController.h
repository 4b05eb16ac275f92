#pragma once
// A bot's firearm. While the trigger is held (Shoot) it fires on its own clock: one shot every
// AttackRate seconds, a burst of ShotsSeriesSize + 1 shots followed by an extra pause of
// ShotsSeriesInterval, each shot sending the weapon's pellets from the muzzle toward the target's
// aim point with the tier's spread; the shot that empties the magazine starts the reload. Damage
// is the tier's, scaled by the remote configuration's bot damage factor and shared among the
// pellets. Death stops it for good.
#include <memory>

#include "bots/BotParts.h"
#include "catalogue/BotTiers.h"
#include "catalogue/WeaponData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "weapons/BulletData.h"

namespace Engine {
class AudioSource;
}

class BotWeapon;
class BotIKController;
class zn_AIAnimation;

class BotWeaponController : public Engine::Component, public Source::Scripts::AI::IBotWeaponController {
 public:
  static constexpr std::string_view BulletName = "bullet";
  static constexpr float ReloadDelay = 0.25f;  // seconds from the emptying shot to the reload
  static constexpr float BulletSpeed = 300.0f; // m/s

  // The remote configuration's factor on every bot's damage (BotsSettings.DamageCoefficient), set
  // by the battle when it starts; 1 until then.
  static void SetDamageCoefficient(float coefficient);
  static float DamageCoefficient();

  // Set on the template.
  Engine::Ref<Engine::AudioSource> audioSource;
  Engine::Ref<Engine::GameObject> weaponContainer;
  Engine::Ref<BotIKController> ikController;
  Engine::Ref<zn_AIAnimation> animation;  // the weapon type state

  void Init(Source::Scripts::AI::BotsManager& botsManager, Source::Scripts::AI::BotController& bot,
            const Source::Scripts::AI::BotBehaviourConfig& config, Source::Scripts::AI::IBotAnimation& animator) override;
  void EnableShooting(bool state) override { shooting = state; }
  void Disable() override;
  bool CanReduceShotsInterval() const { return shotsInterval > 0.0001f; }

  void Update() override;
  void OnDestroy() override;

  Source::Scripts::AI::BotTier tier;
  const zn_GunInfo* weaponInfo = nullptr;
  Engine::Ref<BotWeapon> weapon;
  std::shared_ptr<BulletData> bulletData;
  float shotsInterval = 0.0f;
  int bulletsInClip = 0;
  int bulletsPerShot = 1;
  int shotsSeries = 0;
  bool shooting = false;
  bool reloading = false;

  int ShotsFired() const { return shotsFired_; }

 private:
  // The firing state of a weapon never fired (a new bot's, or a respawned body's).
  void StartNewLife();
  void Shoot();
  Engine::Routine Reload();
  void OnDied();

  Engine::Ref<Source::Scripts::AI::BotController> bot_;
  Engine::InterfaceRef<Source::Scripts::AI::BotsManager> botsManager_;
  Engine::InterfaceRef<Source::Scripts::AI::IBotAnimation> animator_;
  int shotsSeriesSize_ = 0;
  float shotsSeriesInterval_ = 0.0f;
  int shotsFired_ = 0;
  Engine::Subscription died_;
};
