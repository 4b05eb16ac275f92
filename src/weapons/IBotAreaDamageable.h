#pragma once
// What explosions and burning zones need of a bot's health, found on the bot's root. A blast hands
// its damage straight to the health (no hit box, no head rule); a burning zone starts and stops the
// health's own burning, which ticks on the bot until it is cancelled.
#include <optional>
#include <string>

#include "damage/DamageData.h"
#include "platform/core/Math.h"

class IBotAreaDamageable {
 public:
  // `direction` is where the damage came from; `damageDealerId` the dealer's member id. The health
  // refuses damage from the bot's allies itself.
  virtual void DoDamage(float damage, const std::string& weaponName, Engine::Vector3 direction, int damageDealerId,
                        bool fromBot, bool isHead, int hitBoxId) = 0;
  // A tick of `damage` at once and then every `each` seconds until CancelRepetingDamage. `info`
  // names the dealer and weapon when a participant set the fire.
  virtual void DoRepetingDamage(int damage, float each, std::optional<DamageData> info) = 0;
  virtual void CancelRepetingDamage() = 0;

 protected:
  ~IBotAreaDamageable() = default;
};
