#pragma once
// The damage record used by every source of damage (bullets, knife, explosions, falls, burning,
// bots), created per hit and handed to the receiver's damage entry.
#include <string>
#include <string_view>
#include <utility>

#include "match/KorvexPlayer.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

enum class DamageCause : int { Player = 0, Bot = 1, Explosion = 3, FallDamage = 4, Self = 5, Map = 6, Fire = 7 };

template <>
struct Engine::EnumMembers<DamageCause> {
  static constexpr std::pair<DamageCause, std::string_view> list[] = {
      {DamageCause::Player, "Player"},         {DamageCause::Bot, "Bot"},   {DamageCause::Explosion, "Explosion"},
      {DamageCause::FallDamage, "FallDamage"}, {DamageCause::Self, "Self"}, {DamageCause::Map, "Map"},
      {DamageCause::Fire, "Fire"}};
};

struct DamageData {
  float Damage = 10;          // points (whole numbers in practice)
  float HeadDamageCoef = 1;   // head multiplier of the weapon's upgrade level, applied by bot head boxes
  std::string From;           // the dealer's name (kill feed, kill camera)
  DamageCause Cause = DamageCause::Player;
  Engine::Vector3 Direction{0.0f};  // world position the damage came from (the shooter's position)
  bool isHeadShot = false;          // set by the hit box when it is the head
  bool IsInArmor = false;           // the hit landed on an armour-covered part
  int GunID = 0;                    // weapon id; 1001 for falls; negative: a custom kill-feed icon
  int Actor = 0;                    // the dealer's actor number in the room; 0 for none (bots)
  KorvexPlayerPtr KorvexActor;      // the dealer's participant record
  int ActorViewID = 0;              // the dealer's view id
};

// The damage entry of anything that can be hurt by a hit on one of its colliders (a player or bot
// hit box). Bullets and the knife look it up on the collider's object.
class IKorvexDamageable {
 public:
  virtual void ReceiveDamage(DamageData damageData) = 0;

 protected:
  ~IKorvexDamageable() = default;
};
