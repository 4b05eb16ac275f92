#pragma once
// A launcher grenade: pushed out once with an impulse and bursting at its first contact with
// anything but the player who fired it, into a pooled explosion armed with the shot's record and
// credited to the local player.
#include <string>

#include "platform/core/Component.h"
#include "weapons/BulletData.h"

class zn_GrenadeLauncherProjectile : public Engine::Component {
 public:
  // A replayed shot ignores contacts this soon after its launch (it starts inside the shooter).
  static constexpr float kNetworkGraceSeconds = 0.005f;

  std::string explosionPrefab = "explosion";  // the match pool the burst is taken from
  float ExplosionRadius = 10;
  bool Pooled = false;  // deactivated rather than destroyed after bursting
  bool detecting = true;

  void OnEnable() override { detecting = true; }
  // Launches along the forward axis at the record's speed.
  void SetInfo(const BulletData& data);
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void Burst(Engine::Vector3 point);

  BulletData bulletData_;
  float instanceTime_ = 0;
};
