#pragma once
// A launcher grenade: pushed out once with an impulse and bursting at its first contact with
// anything but the player who fired it.
#include "platform/core/Component.h"
#include "weapons/BulletData.h"

class zn_GrenadeLauncherProjectile : public Engine::Component {
 public:
  float ExplosionRadius = 10;
  bool Pooled = false;  // deactivated rather than destroyed after bursting
  bool detecting = true;

  void OnEnable() override { detecting = true; }
  // Launches along the forward axis at the record's speed.
  void SetInfo(const BulletData& data);
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  BulletData bulletData_;
  float instanceTime_ = 0;
};
