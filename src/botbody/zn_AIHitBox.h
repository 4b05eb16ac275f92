#pragma once
// The damage entry on each of a bot's hit colliders: bullets and blasts hand it their damage
// record, the player's knife its damage in points. It applies the head rules and passes the hit to
// the bot's health with its own ID.
#include <string>

#include "damage/DamageData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "weapons/IBotDamageable.h"

class zn_AIShooterHealth;

class zn_AIHitBox : public Engine::Component, public IKorvexDamageable, public IBotDamageable {
 public:
  // A knife on the head deals this, whatever the blade's damage.
  static constexpr int kKnifeHeadDamage = 100;

  bool isHead = false;
  int ID = 0;
  Engine::Ref<zn_AIShooterHealth> healthController;

  // Bullets and blasts: the head multiplier of the record's weapon on a head box, the hit sound,
  // the weapon's name (or its special kill-feed icon, "cmd:" and the icon's name, for a negative
  // weapon id), then the health's damage step.
  void ReceiveDamage(DamageData damageData) override;
  // The knife.
  void DoDamage(int damage, const std::string& weaponName, Engine::Vector3 direction, int viewId, bool fromBot,
                Team team) override;
};
