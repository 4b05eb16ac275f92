/*
 * Turns look input into a yaw on the body and a pitch on the head. Input moves the target angles,
 * the shown angles follow them at once or smoothed, and Apply writes the shown ones to the
 * transforms. Since Update rewrites those rotations every frame, a turn from outside has to go
 * through SetYaw, AddRotation or CombineVerticalOffset, which change target and shown angles
 * together.
 */
#include "controls/MouseLook.h"

#include <algorithm>
#include <cmath>

#include "controls/LookSources.h"
#include "options/GameOptions.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "platform/core/Device.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

using Source::Scripts::Settings::GameOptions;

namespace {
Engine::StaticState<MouseLook::MenuSettings> g_menu("MouseLook.Menu");
}

MouseLook::MenuSettings& MouseLook::Menu() { return *g_menu; }

void MouseLook::Start() {
  // Starts from the way the body already faces; otherwise the first Update would turn it to yaw 0.
  SetYaw(transform().EulerAnglesWorld().y);
  XSensitivity = GameOptions::XSensitivity();
  YSensitivity = GameOptions::YSensitivity();
}

void MouseLook::SetYaw(float degrees) {
  targetYaw_ = yaw_ = degrees;
  Apply();
}

void MouseLook::CalculateSensitivity() {
  const zn_GunManager* holder = WeaponHolder.Get();
  const zn_Gun* gun = holder ? holder->CurrentGun.Get() : nullptr;
  // With no current gun the last sensitivities stay in force.
  if (gun) {
    if (gun->isAiming) {
      XSensitivity = YSensitivity = GameOptions::AimSensitivity();
    } else {
      XSensitivity = GameOptions::XSensitivity();
      YSensitivity = GameOptions::YSensitivity();
    }
  }
  InvertHorizontal = Menu().invertHorizontal;
  InvertVertical = Menu().invertVertical;
}

Engine::Vector3 MouseLook::GetInput() const {
  float pitch = 0.0f, yaw = 0.0f;
  if (Engine::Device::IsMobilePlatform()) {
    // Both axes use the horizontal sensitivity on touch.
    if (const zn_TouchLookPad* pad = zn_TouchLookPad::Instance()) {
      // The pad scales by sensitivity and frame time itself, so nothing is multiplied here.
      const Engine::Vector2 look = pad->GetInput(XSensitivity);
      yaw = look.x;
      pitch = look.y;
    }
  } else {
    yaw = Engine::Input::GetAxis("Mouse X") * XSensitivity * (InvertHorizontal ? -1.0f : 1.0f);
    pitch = Engine::Input::GetAxis("Mouse Y") * YSensitivity * (InvertVertical ? -1.0f : 1.0f);
  }
  if (GameOptions::IsAutoAim()) {
    if (zn_LookAssist* assist = PlayerAutoAim.Get()) {
      const Engine::Vector2 c = assist->CalculateAutoAim({pitch, yaw});
      // Update subtracts the pitch input from the angle, so subtracting here makes a positive c.x
      // turn the view down.
      pitch -= c.x;
      yaw += c.y;
    }
  }
  return {pitch, yaw, 0.0f};
}

void MouseLook::Update() {
  CalculateSensitivity();
  InputValue = GetInput();
  // Yaw is left unwrapped, so smoothing from 359 to 361 moves 2 degrees and not the long way back.
  targetYaw_ += InputValue.y;
  // Pitch input up (positive) lifts the view; a positive pitch angle looks down.
  targetPitch_ = std::clamp(targetPitch_ - InputValue.x, -verticalLimit, verticalLimit);
  if (smoothing > 0.0f) {
    // The exponential makes the pace independent of frame rate: smoothing 10 at 0.02 s closes
    // about 18% of the gap.
    const float t = 1.0f - std::exp(-smoothing * Engine::Time::DeltaTime());
    yaw_ += (targetYaw_ - yaw_) * t;
    pitch_ += (targetPitch_ - pitch_) * t;
  } else {
    yaw_ = targetYaw_;
    pitch_ = targetPitch_;
  }
  Apply();
}

void MouseLook::AddRotation(const Engine::Quaternion& rotation) {
  const Engine::Vector3 euler = Engine::EulerAngles(rotation);
  // Euler angles come as 0…360; the effects turn by small signed amounts.
  const float pitch = Engine::DeltaAngle(0.0f, euler.x);
  const float yaw = Engine::DeltaAngle(0.0f, euler.y);
  if (pitch == 0.0f && yaw == 0.0f) return;
  // Both angles move, so smoothing neither delays the effect nor pulls it back. An Euler pitch of
  // 358 arrives here as -2, a small turn up.
  targetPitch_ = std::clamp(targetPitch_ + pitch, -verticalLimit, verticalLimit);
  pitch_ = std::clamp(pitch_ + pitch, -verticalLimit, verticalLimit);
  targetYaw_ += yaw;
  yaw_ += yaw;
  Apply();
}

void MouseLook::CombineVerticalOffset() {
  targetPitch_ = std::clamp(targetPitch_ + verticalOffset_, -verticalLimit, verticalLimit);
  pitch_ = std::clamp(pitch_ + verticalOffset_, -verticalLimit, verticalLimit);
  // Zeroed before Apply, which would otherwise add the offset a second time.
  verticalOffset_ = 0.0f;
  Apply();
}

void MouseLook::Apply() {
  transform().SetRotation(Engine::Euler(0.0f, yaw_, 0.0f));
  if (Engine::GameObject* head = Head.Get()) {
    // The sum needs its own clamp: at a limit of 85, pitch -80 with a kick of -10 shows -85.
    const float pitch = std::clamp(pitch_ + verticalOffset_, -verticalLimit, verticalLimit);
    head->transform().SetLocalRotation(Engine::Euler(pitch, 0.0f, 0.0f));
  }
}
