#pragma once
// A bullet of the player's gun: a pooled object that flies from where the gun put it, ray-casts
// the stretch it covered each frame and, on a hit, pushes loose bodies and hands its damage to
// what it hit by that object's tag. It shares its gun's shot record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "match/MatchTypes.h"
#include "match/RoomMember.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "weapons/BulletData.h"
#include "weapons/WeaponEffects.h"

class zn_Bullet : public Engine::Component {
 public:
  // A bullet that has hit nothing is put away after this long.
  static constexpr float kLifeSeconds = 5.0f;

  // A bullet from the pool `poolName` at (position, rotation); made from the bullet template when
  // no battle pool runs. Null (logged by the pool) when neither can make one.
  static zn_Bullet* Take(std::string_view poolName, Engine::Vector3 position, Engine::Quaternion rotation);

  // Arms the bullet with its gun's record: draws its deviation within the record's spread and
  // starts its flight along its forward axis.
  void SetUp(std::shared_ptr<BulletData> data);
  // Marks the shot as a bot's: it is credited to that member's name and team, and it can hit the
  // player's own body (which the player's bullets never see).
  void AISetUp(const RoomMember& bot);
  void Update() override;

  // Layers the bullet can hit.
  std::uint32_t hitMask = Weapons::kBulletMask;

  bool Flying() const { return static_cast<bool>(data_); }

 private:
  void OnHit(const Engine::Physics::RaycastHit& hit);
  void DamageBot(const Engine::Physics::RaycastHit& hit);
  void DamageBodyPart(const Engine::Physics::RaycastHit& hit);
  void DamagePlayer(const Engine::Physics::RaycastHit& hit);
  void PlaceBlood(const Engine::Physics::RaycastHit& hit);
  void Finish();

  std::shared_ptr<BulletData> data_;
  Engine::Vector3 velocity_{0.0f};   // along the bullet's forward axis
  Engine::Vector3 deviation_{0.0f};  // sideways drift per second
  float age_ = 0;
  float travelled_ = 0;
  bool tracer_ = false;  // the game shows bullet tracers (read once per shot)
  std::string AIFrom;  // the bot that fired, empty for the player's shots
  Team AITeam = Team::None;
};
