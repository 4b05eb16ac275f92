#pragma once
// Auto-shoot: with the player's option on, the drawn weapon fires once the crosshair has rested on an enemy
// for the weapon's WaitToFireTime. One per battle scene, reached as Instance().
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class zn_GunManager;

class zn_AutoWeaponFire : public Engine::Component {
 public:
  // An enemy must leave the crosshair this long before the wait starts over.
  static constexpr float kForgetSeconds = 0.22f;
  // Waits longer than this show their progress.
  static constexpr float kShowProgressAbove = 0.5f;
  static constexpr float kKnifeReach = 3.0f;

  static zn_AutoWeaponFire* Instance();

  void Awake() override;
  void OnDestroy() override;

  // The local player's weapons; set by whoever spawns the player.
  Engine::Ref<zn_GunManager> gunManager;
  // The player's auto-shoot option, set from the options when the battle starts and whenever the
  // player changes it.
  bool autoShootOn = false;

  // True on the frames the drawn weapon should shoot. Called once per frame by the weapon.
  bool Fire();

  // The waiting bar: shown while a long wait runs, filled 0..1.
  bool ProgressShown() const { return progressShown_; }
  float ProgressFill() const { return progressFill_; }

 private:
  bool EnemyUnderCrosshair(float reach) const;

  float onTarget_ = 0;   // seconds of the wait accumulated
  float offTarget_ = 0;  // seconds without an enemy under the crosshair
  bool progressShown_ = false;
  float progressFill_ = 0;
};
