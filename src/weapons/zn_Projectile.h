#pragma once
// A thrown hand grenade: a physics body launched along its forward axis that bursts when its fuse
// of whole seconds runs out, damaging what is around it (Weapons::Explode).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "weapons/BulletData.h"
#include "weapons/WeaponPresets.h"

class zn_Projectile : public Engine::Component {
 public:
  static constexpr float kSpinTorque = 12.0f;

  // The fuse and radius of the grenade that threw it.
  void SetFuse(const ThrownProjectile& settings);
  // Arms and launches: speed + 1 along the forward axis; the fuse starts counting.
  void SetUp(const BulletData& data);
  void FixedUpdate() override;

  int TimeToExploit = 3;
  float explosionRadius = 8;
  bool Burst() const { return burst_; }

 private:
  Engine::Routine Counter();
  void Explode();

  BulletData data_;
  bool burst_ = false;
};
