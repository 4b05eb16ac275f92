#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>

namespace Engine::Physics {

CharacterMotor::CharacterMotor(CharacterCapsule& capsule, const MotorSettings& settings)
    : capsule_(capsule), settings_(settings) {}

void CharacterMotor::UpdateCrouch(bool wanted) {
  if (wanted == crouching_) return;
  const float height = wanted ? settings_.crouchHeight : settings_.standHeight;
  // Standing up fails under a low ceiling; the motor stays crouched until there is room.
  if (capsule_.SetHeight(height, Vector3(0.0f, height / 2, 0.0f))) crouching_ = wanted;
}

void CharacterMotor::Update(const MotorInput& input, float dt) {
  justLanded_ = false;
  if (!(dt > 0.0f)) return;
  UpdateCrouch(input.crouch);
  const bool grounded = capsule_.IsGrounded();
  running_ = input.run && !crouching_ && input.forward > 0.0f;
  const float speed = crouching_ ? settings_.crouchSpeed : running_ ? settings_.runSpeed : settings_.walkSpeed;

  const Vector3 forward(std::sin(input.yaw), 0.0f, std::cos(input.yaw));
  const Vector3 right(forward.z, 0.0f, -forward.x);
  Vector3 wish = forward * std::clamp(input.forward, -1.0f, 1.0f) + right * std::clamp(input.right, -1.0f, 1.0f);
  const float wishLength = glm::length(wish);
  if (wishLength > 1.0f) wish /= wishLength;
  const Vector3 target = wish * speed;

  if (grounded) {
    velocity_.x = target.x;
    velocity_.z = target.z;
    velocity_.y = 0.0f;
    if (input.jump && !crouching_) velocity_.y = std::sqrt(2.0f * settings_.gravity * settings_.jumpHeight);
  } else {
    const float k = std::clamp(settings_.airControl, 0.0f, 1.0f);
    velocity_.x += (target.x - velocity_.x) * k * std::min(1.0f, dt * 10.0f);
    velocity_.z += (target.z - velocity_.z) * k * std::min(1.0f, dt * 10.0f);
  }
  // Gravity acts in the air and on the ground alike; on the ground it only presses the feet down.
  velocity_.y = std::max(velocity_.y - settings_.gravity * dt, -settings_.maxFallSpeed);

  const Vector3 before = capsule_.Position();
  const float fallingSpeed = -velocity_.y;
  const unsigned flags = capsule_.Move(velocity_ * dt);
  const Vector3 moved = (capsule_.Position() - before) / dt;

  if (flags & CollisionAbove && velocity_.y > 0.0f) velocity_.y = 0.0f;
  if (capsule_.IsGrounded()) {
    if (!grounded) {
      justLanded_ = true;
      landingSpeed_ = std::max(0.0f, fallingSpeed);
      if (onLanded) onLanded(landingSpeed_);
    }
    velocity_.y = 0.0f;
  }
  // What the walls let through is the new horizontal velocity.
  velocity_.x = moved.x;
  velocity_.z = moved.z;
}

}  // namespace Engine::Physics
