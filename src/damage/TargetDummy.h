#pragma once
// A practice target for the shooting range: a standing body with the player's hit-box layout (the
// same bones, boxes and body-part multipliers) that takes hits by the player's damage rules —
// the multiplier rounded down, armour in whole points on the head and chest — and is whole again
// once its health runs out, so it can be shot at for as long as wanted. Its boxes sit on the
// hit-box layer, which the player's bullets and knife see.
#include "damage/DamageData.h"
#include "damage/HumanBones.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

// One hit as the dummy took it.
struct DummyHit {
  HumanBodyBones bone = HumanBodyBones::Hips;
  float distance = 0.0f;  // from the shooter's position to the box hit, metres
  int damage = 0;         // after the body-part multiplier
  int toHealth = 0;       // what got past the armour
  int weaponId = 0;
};

class TargetDummy : public Engine::Component, public IKorvexDamageable {
 public:
  static constexpr int kMaxHealth = 100;

  void Awake() override;

  // Whole points of armour over the head and chest (0: none), full now and after each restore.
  void SetArmor(int points);

  // A hit on one of the dummy's boxes `distance` metres from the shooter, with the damage the
  // bullet or blade brought.
  void TakeHit(HumanBodyBones bone, float multiplier, float distance, const DamageData& damage);
  // A blast on the body as a whole, as the player takes one: no body-part multiplier, no armour.
  void ReceiveDamage(DamageData damageData) override;

  int Health() const { return health_; }
  int ArmorPoints() const { return armor_; }
  int MaxArmor() const { return maxArmor_; }
  int Hits() const { return hits_; }
  int TotalDamage() const { return totalDamage_; }
  const DummyHit& LastHit() const { return last_; }
  Engine::Event<const DummyHit&>& OnHit() { return onHit_; }

 private:
  void Restore();

  int health_ = kMaxHealth;
  int maxArmor_ = 0;
  int armor_ = 0;
  int hits_ = 0;
  int totalDamage_ = 0;
  DummyHit last_;
  Engine::Event<const DummyHit&> onHit_;
};

// The damage entry on each of the dummy's hit boxes.
class TargetDummyPart : public Engine::Component, public IKorvexDamageable {
 public:
  Engine::Ref<TargetDummy> dummy;
  HumanBodyBones bone = HumanBodyBones::Hips;
  float multiplier = 1.0f;

  void ReceiveDamage(DamageData damageData) override;
};
