#pragma once
// The record of one shot: who fired which weapon from where, with what damage, spread and speed.
// Each gun owns one record and rewrites it before every shot; every bullet it fires refers to that
// record, so a bullet still in flight reads the latest shot's values when it hits.
#include <string>

#include "match/KorvexPlayer.h"
#include "platform/core/Math.h"

struct BulletData {
  // Distances are counted in steps of this many units for the fall-off.
  static constexpr float DAMAGE_DISTANCE_REDUCING_STEP = 10.0f;

  std::string WeaponName;
  float Damage = 0;                   // hit points before fall-off and multipliers
  Engine::Vector3 Position{0.0f};     // the shooter's root at the moment of the shot
  float ImpactForce = 0;
  float MaxSpread = 0;                // upper end of the spread range in force
  float Spread = 0;                   // the gun's spread at the shot
  float Speed = 0;                    // units per second
  float distanceDamageReducing = 1;   // damage factor per step of distance, 0–1
  float headDamageCoef = 1;
  float LifeTime = 0;                 // the weapon's range, world units
  int WeaponID = 0;
  bool isNetwork = false;             // a replay of another participant's shot: deals nothing
  int ActorViewID = 0;
  KorvexPlayerPtr KorvexActor;        // the shooter; empty for a record nobody filled

  // The share of the damage left after `distance` units: 1 below one step, else the coefficient
  // raised to distance ÷ step (not truncated: 0.9 at 25 units gives 0.9^2.5 ≈ 0.77).
  float CalculateDamageReduce(float distance) const;
};
