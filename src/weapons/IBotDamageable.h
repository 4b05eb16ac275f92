#pragma once
// The melee entry of a bot's body: the knife hands its damage here rather than as a bullet record,
// because a bot's head box turns any knife hit into a fixed amount. Implemented by the bot's health
// and hit boxes; found on the collider the knife's ray hits.
#include <string>

#include "match/MatchTypes.h"
#include "platform/core/Math.h"

class IBotDamageable {
 public:
  // `direction` is where the hit came from; `viewId` the dealer; `team` the dealer's side.
  virtual void DoDamage(int damage, const std::string& weaponName, Engine::Vector3 direction, int viewId,
                        bool fromBot, Team team) = 0;

 protected:
  ~IBotDamageable() = default;
};
