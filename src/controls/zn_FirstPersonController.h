#pragma once
// The player's movement: walks, runs, crouches and jumps the character capsule by the player's
// commands, in the direction the body faces; reports its movement state (and raises
// OnFPlayerStateChanged when it changes); turns each landing's speed into whole fall-damage points;
// and moves the eyes (crouch height, head bob) and the weapon (bob and sway against the look).
#include <memory>

#include "controls/MovementSettings.h"
#include "match/zn_EventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterMotor.h"

namespace Engine {
class CharacterController;
}
class MouseLook;
class zn_PlayerHealthManager;
class zn_PlayerAnimation;
class zn_WeaponBob;

class zn_FirstPersonController : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> Head;           // the eyes: height and bob
  Engine::Ref<Engine::GameObject> WeaponHolder;   // bob and sway
  Engine::Vector3 weaponRestPosition{0.0f};       // the holder's local position at rest

  void Start() override;
  void Update() override;

  PlayerFPState State() const { return state_; }
  Engine::Vector3 Velocity() const { return motor_ ? motor_->Velocity() : Engine::Vector3(0.0f); }
  bool IsGrounded() const { return motor_ && motor_->IsGrounded(); }
  bool IsCrouching() const { return motor_ && motor_->IsCrouching(); }
  float EyeHeight() const { return eyeHeight_; }
  const Engine::Physics::CharacterMotor* Motor() const { return motor_.get(); }
  Engine::Vector3 WeaponSway() const { return sway_; }
  // Whole points of damage for a landing at `speed` m/s.
  static int FallDamageFor(float speed);

 private:
  bool BindMotor();
  void UpdateState();
  void UpdateEyes(float dt, Engine::Vector2 look);
  void OnLanded(float speed);

  MovementSettings settings_;
  Engine::Ref<Engine::CharacterController> controller_;
  Engine::Ref<MouseLook> look_;
  Engine::Ref<zn_PlayerHealthManager> health_;
  Engine::Ref<zn_PlayerAnimation> animation_;
  Engine::Ref<zn_WeaponBob> weaponBob_;  // on the weapon holder, found at start
  std::unique_ptr<Engine::Physics::CharacterMotor> motor_;
  PlayerFPState state_ = PlayerFPState::Idle;
  float eyeHeight_ = 0.0f;
  float bobDistance_ = 0.0f;  // metres walked on the ground, drives the bob's phase
  float bobWeight_ = 0.0f;    // 0 standing still … 1 moving
  Engine::Vector3 sway_{0.0f};
};
