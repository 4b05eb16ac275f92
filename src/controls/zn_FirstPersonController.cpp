/*
 * Drives the character capsule from the player's commands and derives everything the player sees
 * of the movement from the result. Each frame binds the motor, reads the commands, steps the
 * motor, copies the capsule's position to the transform, and then updates the state and the eye
 * and weapon offsets. The last two steps use the motor unchecked, so they may run only after
 * BindMotor has returned true. Landings come back through the motor's callback and reach the
 * health as fall damage.
 */
#include "controls/zn_FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "controls/MouseLook.h"
#include "controls/PlayerInput.h"
#include "damage/HumanoidBody.h"
#include "damage/PlayerHealthSettings.h"
#include "damage/zn_PlayerHealthManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Components.h"
#include "weapons/zn_WeaponBob.h"

namespace {

constexpr float kMovingSpeed = 0.2f;  // m/s of horizontal speed that counts as moving

Engine::Physics::MotorSettings MotorSettingsOf(const MovementSettings& s) {
  Engine::Physics::MotorSettings m;
  m.walkSpeed = s.walkSpeed;
  m.runSpeed = s.runSpeed;
  m.crouchSpeed = s.crouchSpeed;
  m.jumpHeight = s.jumpHeight;
  m.gravity = s.gravity;
  m.airControl = s.airControl;
  m.standHeight = s.standHeight;
  m.crouchHeight = s.crouchHeight;
  return m;
}

}  // namespace

int zn_FirstPersonController::FallDamageFor(float speed) {
  return PlayerHealthSettings::Instance().fallDamage.DamageFor(speed);
}

void zn_FirstPersonController::Start() {
  // Takes a copy, so a later override of the settings does not reach a controller that has already
  // started.
  settings_ = MovementSettings::Instance();
  eyeHeight_ = settings_.eyeHeight;
  look_ = gameObject().GetComponent<MouseLook>();
  health_ = gameObject().GetComponent<zn_PlayerHealthManager>();
  animation_ = gameObject().GetComponentInChildren<zn_PlayerAnimation>();
  if (auto* holder = WeaponHolder.Get()) {
    // Read before the first update moves the holder; every later weapon offset is added to this
    // position.
    weaponRestPosition = holder->transform().LocalPosition();
    weaponBob_ = holder->GetComponent<zn_WeaponBob>();
  }
  BindMotor();
}

// The capsule goes with its physics world (a map built again) and comes back new when the
// controller joins another: the motor follows the capsule in use, never an old one.
bool zn_FirstPersonController::BindMotor() {
  if (!controller_) controller_ = gameObject().GetComponent<Engine::CharacterController>();
  auto* controller = controller_.Get();
  Engine::Physics::CharacterCapsule* capsule = controller && controller->Enabled() ? controller->Capsule() : nullptr;
  if (!capsule) {
    motor_.reset();
    return false;
  }
  // The same capsule keeps its motor, and with it the current velocity. A different one needs a
  // new motor with the landing callback set again, or falls would stop hurting.
  if (!motor_ || &motor_->Capsule() != capsule) {
    motor_ = std::make_unique<Engine::Physics::CharacterMotor>(*capsule, MotorSettingsOf(settings_));
    motor_->onLanded = [this](float speed) { OnLanded(speed); };
  }
  return true;
}

void zn_FirstPersonController::Update() {
  if (!BindMotor()) return;
  const PlayerCommands commands = PlayerInput::Read();
  const float dt = Engine::Time::DeltaTime();
  Engine::Physics::MotorInput input;
  input.forward = commands.move.y;
  input.right = commands.move.x;
  input.yaw = transform().EulerAnglesWorld().y * Engine::Deg2Rad;
  input.run = commands.run;
  input.crouch = commands.crouch;
  input.jump = commands.jump;
  motor_->Update(input, dt);
  transform().SetPosition(motor_->Capsule().Position());
  if (auto* animation = animation_.Get()) animation->velocity = motor_->Velocity();
  UpdateState();
  UpdateEyes(dt, commands.look);
}

void zn_FirstPersonController::UpdateState() {
  const Engine::Vector3 v = motor_->Velocity();
  // Vertical speed is left out, so rising or falling alone does not count as moving.
  const bool moving = std::hypot(v.x, v.z) > kMovingSpeed;
  PlayerFPState state = PlayerFPState::Idle;
  // The order decides when several hold: airborne beats crouching, and crouching beats moving, so
  // a crouched walk reports Crouching and not Walking.
  if (!motor_->IsGrounded()) {
    state = PlayerFPState::Jumping;
  } else if (motor_->IsCrouching()) {
    state = PlayerFPState::Crouching;
  } else if (moving) {
    state = motor_->IsRunning() ? PlayerFPState::Running : PlayerFPState::Walking;
  }
  if (state == state_) return;
  // Stored before the event goes out, so a listener that asks for State() gets the new one.
  state_ = state;
  zn_EventHandler::DispatchFPStateChange(state);
}

void zn_FirstPersonController::UpdateEyes(float dt, Engine::Vector2 look) {
  const float targetEye = motor_->IsCrouching() ? settings_.crouchEyeHeight : settings_.eyeHeight;
  // Closes a share of the gap each frame. Crouching from 1.6 to 1.05 at 8/s and a 0.02 s frame
  // moves 16% of 0.55 m, to about 1.51. The cap at 1 keeps a long frame from overshooting.
  eyeHeight_ += (targetEye - eyeHeight_) * std::min(1.0f, settings_.eyeHeightSpeed * dt);

  // The bob follows the distance walked, so it keeps step with the speed; it fades in and out.
  const Engine::Vector3 v = motor_->Velocity();
  const float speed = std::hypot(v.x, v.z);
  const bool bobbing = motor_->IsGrounded() && speed > kMovingSpeed;
  // Standing still or in the air the distance is kept, not reset, so the bob resumes at the same
  // phase while the weight below fades it.
  bobDistance_ += bobbing ? speed * dt : 0.0f;
  bobWeight_ += ((bobbing ? 1.0f : 0.0f) - bobWeight_) * std::min(1.0f, 6.0f * dt);
  const HeadBobSettings& bob = settings_.headBob;
  const float amplitude = bob.amplitude * bobWeight_ * (motor_->IsRunning() ? bob.runMultiplier : 1.0f);
  const float phase = bobDistance_ / bob.stepLength * 2.0f * std::numbers::pi_v<float>;
  // The height repeats every stepLength, the sideways swing every two, at half the amplitude. With
  // 1.6 m, 0.4 m walked gives a phase of a quarter turn and the highest point, 0.04 m at full
  // weight while walking.
  const Engine::Vector3 bobOffset{std::cos(phase * 0.5f) * amplitude * 0.5f, std::sin(phase) * amplitude, 0.0f};
  if (auto* head = Head.Get()) head->transform().SetLocalPosition(Engine::Vector3(0.0f, eyeHeight_, 0.0f) + bobOffset);

  // The weapon lags behind the look and swings with the steps, as strongly as its bob allows (an
  // aimed weapon holds still).
  const zn_WeaponBob* weaponBob = weaponBob_.Get();
  const WeaponSwaySettings& sway = settings_.sway;
  const float sensitivity = look_ ? look_->XSensitivity : 1.0f;
  const float amount = sway.amount * (weaponBob ? weaponBob->swayAmountScale : 1.0f);
  const float smoothing = sway.smoothing * (weaponBob ? weaponBob->swaySmoothnessScale : 1.0f);
  // The minus sign moves the weapon against the look. Five units of look at sensitivity 1 and
  // amount 0.02 ask for -0.1 m, which the clamp below holds at -0.06.
  Engine::Vector3 target{-look.x * sensitivity * amount, -look.y * sensitivity * amount, 0.0f};
  target.x = std::clamp(target.x, -sway.maxOffset, sway.maxOffset);
  target.y = std::clamp(target.y, -sway.maxOffset, sway.maxOffset);
  sway_ += (target - sway_) * std::min(1.0f, smoothing * dt);
  const float bobIntensity = weaponBob ? weaponBob->intensity : 1.0f;
  if (auto* holder = WeaponHolder.Get()) {
    // Built from the rest position each frame, so offsets never add up over time. The weapon takes
    // half of the head's bob, scaled by its own intensity.
    holder->transform().SetLocalPosition(weaponRestPosition + sway_ + bobOffset * (0.5f * bobIntensity));
  }
}

void zn_FirstPersonController::OnLanded(float speed) {
  const int damage = FallDamageFor(speed);
  if (damage <= 0) return;
  if (auto* health = health_.Get()) health->GetFallDamage(damage);
}
