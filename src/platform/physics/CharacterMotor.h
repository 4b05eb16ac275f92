#pragma once
// Walking, running, crouching and jumping on a CharacterCapsule under gravity. The motor keeps
// the velocity, and reports the downward speed at each landing so a fall-damage rule can use it.
#include <functional>

#include "platform/physics/CharacterCapsule.h"

namespace Engine::Physics {

struct MotorSettings {
  float walkSpeed = 4.0f;       // m/s
  float runSpeed = 7.0f;        // m/s
  float crouchSpeed = 2.0f;     // m/s
  float jumpHeight = 1.1f;      // apex above the take-off point, metres
  float gravity = 20.0f;        // m/s^2, downwards
  float maxFallSpeed = 50.0f;   // m/s
  float airControl = 0.3f;      // share of the steering kept in the air [0, 1]
  float standHeight = 1.8f;     // metres
  float crouchHeight = 1.2f;    // metres
};

struct MotorInput {
  float forward = 0.0f;  // -1..1 along the facing
  float right = 0.0f;    // -1..1 across it
  float yaw = 0.0f;      // facing, radians about +Y; 0 looks along +Z
  bool run = false;
  bool crouch = false;
  bool jump = false;     // taken on the step it is set while grounded
};

class CharacterMotor {
 public:
  CharacterMotor(CharacterCapsule& capsule, const MotorSettings& settings = {});

  void Update(const MotorInput& input, float dt);

  Vector3 Velocity() const { return velocity_; }
  bool IsGrounded() const { return capsule_.IsGrounded(); }
  bool IsCrouching() const { return crouching_; }
  bool IsRunning() const { return running_; }
  // Downward speed (m/s, >= 0) of the last landing, and whether it happened in the last Update.
  float LandingSpeed() const { return landingSpeed_; }
  bool JustLanded() const { return justLanded_; }
  std::function<void(float landingSpeed)> onLanded;

  MotorSettings& Settings() { return settings_; }
  CharacterCapsule& Capsule() { return capsule_; }

 private:
  void UpdateCrouch(bool wanted);

  CharacterCapsule& capsule_;
  MotorSettings settings_;
  Vector3 velocity_{0.0f};
  bool crouching_ = false;
  bool running_ = false;
  bool justLanded_ = false;
  float landingSpeed_ = 0.0f;
};

}  // namespace Engine::Physics
