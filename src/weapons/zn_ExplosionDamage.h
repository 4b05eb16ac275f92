#pragma once
// An explosion: on the frame it appears (every time it is taken from a pool, too) it hurts the
// dealer's enemies within its radius that it can see, pushes loose bodies (ragdolls, dropped
// weapons), shows its flash, smoke and debris, plays its sound, shakes the local player's camera
// when the player is within the radius, and removes itself (back to its pool when it came from one)
// after half of DisappearIn.
//
// Who is hurt: every body with a collider in the sphere whose root lies within the radius and whose
// aim point a line from the centre reaches past the static world ("Default"). Never the dealer;
// bots refuse their allies' damage themselves, and a bot's blast spares the player's side. A bot
// takes the whole damage; the player (and any other body with a damage entry, such as the range's
// dummies, body-wide on the root or else on the hit box touched) takes it falling off linearly.
#include <string>

#include "match/MatchTypes.h"
#include "match/ShakerPresent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "weapons/BulletData.h"
#include "weapons/ProjectileTypes.h"

class zn_ExplosionDamage : public Engine::Component {
 public:
  // The weapon name credited when the explosion names none.
  static constexpr const char* kDefaultWeaponName = "Grenade";

  ExplosionType m_Type = ExplosionType::Normal;
  float explosionDamage = 50;   // at the centre
  float explosionRadius = 50;   // world units, > 0
  float explosionForce = 12;    // impulse on a loose body at the centre, falling off to the edge
  float DisappearIn = 3;        // the object goes after half of this, seconds
  ShakerPresent shakerPresent;
  std::string shakerKey = "explosion";
  int WeaponID = 0;
  bool isNetwork = false;       // a replay: no damage and no shake
  bool isFromBot = false;
  int ActorViewID = 0;          // the dealer's member id
  std::string WeaponName;
  std::string BotName;
  Team AITeam = Team::None;

  // Armed by a launcher grenade (the local player's shot).
  void SetUp(const BulletData& data, int actorViewID);
  // The dealer is a bot.
  void AISetUp(int viewID, Team team, std::string botName);

  void OnEnable() override { pending_ = true; }
  void Update() override;

  // The weapon id the blast's victims see in the kill feed and on the kill camera: WeaponID when
  // it names an explosive of the catalogue, else the kill feed's explosion icon.
  int KillWeaponID() const;

  // How many bodies the last burst hurt (tests, the benchmark).
  int HurtCount() const { return hurtCount_; }

 private:
  void Burst();
  // Hurts the bodies among `count` colliders found in the sphere.
  void DoDamage(int count);
  void ApplyShake() const;
  // Pushes the loose bodies among `count` colliders found in the sphere.
  void PushLooseBodies(int count) const;
  Engine::Routine Disappear();

  bool pending_ = false;
  int hurtCount_ = 0;
};
