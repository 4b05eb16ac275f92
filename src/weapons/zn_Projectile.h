#pragma once
// A thrown projectile (hand grenade, molotov, smoke grenade): a physics body launched along its
// forward axis that spins as it flies and bursts when its fuse of whole seconds runs out or, with
// OnHit, at its first contact. Bursting leaves the `explosion` template where it happened: a
// grenade's explosion is armed with the throw's damage and dealer, a molotov's burning zone learns
// who set it, a smoke cloud needs nothing.
//
// Who is credited: the thrower, whether the grenade burst by its fuse or on impact (a bot through
// AISetUp, else the local player).
#include <string>

#include "match/MatchTypes.h"
#include "match/RoomMember.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "weapons/BulletData.h"
#include "weapons/ProjectileTypes.h"
#include "weapons/WeaponPresets.h"

class zn_ExplosionDamage;

class zn_Projectile : public Engine::Component {
 public:
  static constexpr float kSpinTorque = 12.0f;  // about the world up axis, every physics step

  ProjectileType m_Type = ProjectileType::Grenade;
  bool OnHit = false;      // bursts at the first contact instead of by the fuse
  int TimeToExploit = 10;  // fuse, whole seconds (1 or less bursts after one second)
  int ID = 0;              // weapon id
  std::string mName;       // weapon name
  bool isNetwork = false;  // replays another participant's throw
  float speed = 75;
  Engine::Vector3 velocity{0.0f};
  Engine::Vector3 direction{0.0f, 0.0f, 1.0f};
  float impactForce = 0;   // impulse on a physics body the projectile hits
  bool AIFrom = false;
  int AIViewID = 0;
  Team AITeam = Team::None;
  std::string BotName;
  std::string explosion;   // template of what the burst leaves
  float damage = 0;        // handed to a grenade's explosion
  float explosionRadius = 0;  // the throwing weapon's radius for the explosion; 0 keeps the template's

  // The fuse and radius of the weapon that throws it.
  void SetFuse(const ThrownProjectile& settings);
  // Arms and launches: speed + 1 along the forward axis; a fused projectile starts counting.
  void SetUp(const BulletData& data);
  // The throw is a bot's.
  void AISetUp(int viewID, Team team, std::string botName);
  void AISetUp(const RoomMember& member) { AISetUp(member.Id, static_cast<Team>(member.Team), member.Name); }

  void FixedUpdate() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

  bool Burst() const { return burst_; }

 private:
  Engine::Routine Counter();
  // Leaves the explosion template at `position` turned by `rotation` and arms it.
  void Explode(Engine::Vector3 position, Engine::Quaternion rotation);
  void ArmExplosion(zn_ExplosionDamage& blast) const;

  bool burst_ = false;
};
