/*
 * Turns a point to look at and a set of held commands into one command record a frame. LookAt
 * stores the point, the Press methods set flags, and Update merges both with `held` and passes the
 * result to PlayerInput. The look axes are worked out afresh from the eye's actual direction each
 * time, so a view pushed off by recoil is steered back without any stored error.
 */
#include "controls/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "controls/MouseLook.h"

namespace {

// Heading (degrees, clockwise from +z) and elevation (degrees, up positive) of a direction.
Engine::Vector2 HeadingAndElevation(Engine::Vector3 direction) {
  const Engine::Vector3 d = glm::normalize(direction);
  // The clamp keeps a y that rounding left just past 1 from making asin return NaN. A zero vector
  // has no direction, so LookInput tests the length before calling.
  return {std::atan2(d.x, d.z) * Engine::Rad2Deg, std::asin(std::clamp(d.y, -1.0f, 1.0f)) * Engine::Rad2Deg};
}

// Gives the short way round, within -180..180: turning from 170 to -170 is a difference of -340,
// which becomes 20.
float WrapDegrees(float angle) { return std::remainder(angle, 360.0f); }

}  // namespace

Autopilot& Autopilot::Attach(Engine::GameObject& player, Engine::GameObject& eye) {
  auto& pilot = player.AddComponent<Autopilot>();
  pilot.look_ = player.GetComponent<MouseLook>();
  pilot.eye_ = &eye;
  return pilot;
}

void Autopilot::LookAt(Engine::Vector3 point) {
  target_ = point;
  looking_ = true;
}

float Autopilot::AimError() const {
  const Engine::GameObject* eye = eye_.Get();
  if (!looking_ || !eye) return 0.0f;
  const Engine::Vector3 to = target_ - eye->transform().Position();
  if (glm::length(to) < 1e-4f) return 0.0f;
  const float cosine = glm::dot(glm::normalize(to), eye->transform().Forward());
  return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * Engine::Rad2Deg;
}

Engine::Vector2 Autopilot::LookInput() const {
  const Engine::GameObject* eye = eye_.Get();
  const MouseLook* look = look_.Get();
  if (!looking_ || !eye || !look) return Engine::Vector2(0.0f);
  const Engine::Vector3 to = target_ - eye->transform().Position();
  if (glm::length(to) < 1e-4f) return Engine::Vector2(0.0f);
  const Engine::Vector2 want = HeadingAndElevation(to);
  const Engine::Vector2 have = HeadingAndElevation(eye->transform().Forward());
  // The look turns by the axis times its sensitivity (inverted axes turn the other way).
  const float yaw = WrapDegrees(want.x - have.x) * (look->InvertHorizontal ? -1.0f : 1.0f);
  const float pitch = (want.y - have.y) * (look->InvertVertical ? -1.0f : 1.0f);
  auto axis = [](float degrees, float sensitivity) {
    // Undoes the look's own scaling. At sensitivity 2, 1 degree needs an axis of 0.5, while 30
    // degrees is cut to 1 and takes 15 frames of 2 degrees. Zero sensitivity gives 0 instead of a
    // division by zero.
    return sensitivity > 0.0f ? std::clamp(degrees / sensitivity, -1.0f, 1.0f) : 0.0f;
  };
  return {axis(yaw, look->XSensitivity), axis(pitch, look->YSensitivity)};
}

void Autopilot::Update() {
  PlayerCommands commands = held;
  commands.look = LookInput();
  commands.jump = pressed_.jump;
  commands.reload = pressed_.reload;
  commands.switchNext = pressed_.switchNext;
  commands.switchPrevious = pressed_.switchPrevious;
  commands.launcher = pressed_.launcher;
  commands.knife = pressed_.knife;
  // Cleared once copied, so a press lasts one frame; one made after this Update waits for the
  // next.
  pressed_ = PlayerCommands{};
  PlayerInput::Write(commands);
}

void Autopilot::OnDisable() { PlayerInput::Release(); }
