#pragma once
// The player's hit boxes. zn_BodyPartManager (on the body) keeps one BodyHitBox per bone collider;
// a zn_BodyPart on each collider is the damage entry bullets and the knife find there: it applies
// the box's multiplier, marks head shots and armour-covered hits, and hands the record to the
// player's health.
#include "damage/DamageData.h"
#include "damage/HumanBones.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
}

class zn_BodyPartManager;
class zn_PlayerHealthManager;

struct BodyHitBox {
  HumanBodyBones Bone = HumanBodyBones::Hips;
  float DamageMultiplier = 1.0f;
  Engine::Ref<Engine::Collider> collider;
};

class zn_BodyPart : public Engine::Component, public IKorvexDamageable {
 public:
  Engine::Ref<zn_BodyPartManager> BodyManager;
  int HitBoxIdentifier = -1;
  Engine::Ref<zn_PlayerHealthManager> HealtScript;

  // The hit box this collider stands for, or null when the manager is gone.
  const BodyHitBox* HitBox() const;
  void ReceiveDamage(DamageData damageData) override;
};
