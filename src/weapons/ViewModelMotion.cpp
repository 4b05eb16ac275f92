#include "weapons/ViewModelMotion.h"

#include <algorithm>
#include <cmath>

namespace ViewModelMotion {
namespace {

using Engine::Vector3;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// 0 before `a`, rising to 1 at `b`, eased.
float Rise(float t, float a, float b) { return Smooth((t - a) / (b - a)); }
// Up from `a` to `b`, held, down from `c` to `d`.
float Hump(float t, float a, float b, float c, float d) { return Rise(t, a, b) * (1.0f - Rise(t, c, d)); }

// Lowered out of view, nose down: where a drawn weapon comes from and a hidden one goes.
const Offset kLowered{{0.04f, -0.28f, -0.05f}, {35.0f, -10.0f, 8.0f}};
// Turned to show the magazine well to the left hand.
const Offset kReloadTilt{{-0.03f, 0.03f, 0.0f}, {-12.0f, 8.0f, 28.0f}};
// Turned so that the loading port faces the left hand.
const Offset kShellTilt{{-0.02f, 0.02f, 0.0f}, {-6.0f, 5.0f, -24.0f}};

Offset Scaled(const Offset& o, float w) { return {o.position * w, o.euler * w}; }
Offset Sum(const Offset& a, const Offset& b) { return {a.position + b.position, a.euler + b.euler}; }

Frame MagazineReload(float t) {
  Frame f;
  f.model = Scaled(kReloadTilt, Hump(t, 0.0f, 0.15f, 0.88f, 1.0f));
  // Out between 0.15 and 0.35, away until 0.5, the new one in by 0.7.
  f.magazineDrop = 0.3f * (Rise(t, 0.15f, 0.35f) * (1.0f - Rise(t, 0.5f, 0.7f)));
  // The left hand leaves the grip for the magazine and follows it down and back up.
  const float reach = Hump(t, 0.08f, 0.18f, 0.72f, 0.82f);
  f.leftHand.position = Vector3{0.02f, -0.08f, -0.12f} * reach + Vector3{0.0f, -f.magazineDrop, 0.0f};
  f.leftHand.euler = Vector3{10.0f, 0.0f, 20.0f} * reach;
  f.actionTravel = Hump(t, 0.74f, 0.8f, 0.84f, 0.9f);
  return f;
}

Frame ShellInsert(float t) {
  Frame f;
  f.model = kShellTilt;
  // A short push as the shell seats.
  f.model.position.z += 0.012f * Hump(t, 0.55f, 0.7f, 0.7f, 0.95f);
  f.shell = t < 0.75f ? t / 0.75f : -1.0f;
  f.leftHand.position = Vector3{0.03f, -0.06f, -0.2f} + Vector3{0.0f, 0.05f, 0.08f} * Rise(t, 0.0f, 0.75f);
  return f;
}

Frame KnifeSwing(float t) {
  Frame f;
  const float windUp = Hump(t, 0.0f, 0.25f, 0.25f, 0.55f);
  const float slash = Hump(t, 0.25f, 0.5f, 0.6f, 1.0f);
  f.model.position = Vector3{0.06f, 0.03f, -0.04f} * windUp + Vector3{-0.2f, 0.02f, 0.12f} * slash;
  f.model.euler = Vector3{-10.0f, 25.0f, 10.0f} * windUp + Vector3{15.0f, -55.0f, -35.0f} * slash;
  return f;
}

// Pin out with the left hand, arm back, throw forward at `release`, arm down and away.
Frame GrenadeThrow(float t, float release) {
  Frame f;
  release = std::clamp(release, 0.35f, 0.9f);
  const float pin = Hump(t, 0.0f, 0.15f, 0.2f, 0.3f);
  f.pinPulled = t > 0.15f;
  f.leftHand.position = Vector3{0.12f, 0.12f, 0.06f} * pin;
  const float back = Rise(t, 0.25f, release - 0.1f) * (1.0f - Rise(t, release - 0.1f, release));
  const float forward = Rise(t, release - 0.1f, release) * (1.0f - Rise(t, release + 0.1f, 1.0f));
  f.model.position = Vector3{0.06f, 0.1f, -0.12f} * back + Vector3{-0.08f, 0.06f, 0.22f} * forward;
  f.model.euler = Vector3{-35.0f, 10.0f, 0.0f} * back + Vector3{40.0f, -15.0f, 0.0f} * forward;
  f.model = Sum(f.model, Scaled(kLowered, Rise(t, release + 0.1f, 1.0f)));
  return f;
}

}  // namespace

Action ActionOf(std::string_view state) {
  if (state == "Draw") return Action::Draw;
  if (state == "Hide") return Action::Hide;
  if (state == "Reload") return Action::Reload;
  if (state == "StartReload") return Action::StartReload;
  if (state == "Insert") return Action::Insert;
  if (state == "EndReload") return Action::EndReload;
  if (state == "Knife" || state == "QuickKnife") return Action::Knife;
  if (state == "Grenade" || state == "QuickGrenade") return Action::Grenade;
  if (state == "ReadyForThrow") return Action::ReadyForThrow;
  return Action::Idle;
}

Frame Evaluate(Action action, float t, float release) {
  t = std::clamp(t, 0.0f, 1.0f);
  Frame f;
  switch (action) {
    case Action::Idle: break;
    case Action::Draw: f.model = Scaled(kLowered, 1.0f - Smooth(t)); break;
    case Action::Hide: f.model = Scaled(kLowered, Smooth(t)); break;
    case Action::Reload: f = MagazineReload(t); break;
    case Action::StartReload: f.model = Scaled(kShellTilt, Smooth(t)); break;
    case Action::Insert: f = ShellInsert(t); break;
    case Action::EndReload:
      f.model = Scaled(kShellTilt, 1.0f - Smooth(t));
      f.actionTravel = Hump(t, 0.4f, 0.6f, 0.7f, 0.95f);  // work the pump or bolt to chamber a round
      break;
    case Action::Knife: f = KnifeSwing(t); break;
    case Action::Grenade: f = GrenadeThrow(t, release); break;
    case Action::ReadyForThrow:
      // Held back with the pin out until the throw.
      f.model = {{0.06f, 0.1f, -0.12f}, {-35.0f, 10.0f, 0.0f}};
      f.pinPulled = true;
      break;
  }
  return f;
}

Offset Kick(float since, float strength) {
  if (since < 0.0f || strength <= 0.0f) return {};
  // A sharp push back and up that settles within a few tenths of a second.
  const float k = std::exp(-14.0f * since) * std::min(1.0f, since / 0.012f + 0.35f);
  return {{0.0f, 0.004f * strength * k, -0.035f * strength * k}, {-5.0f * strength * k, 0.0f, 0.0f}};
}

float Cycle(float since, float length) {
  if (length <= 0.0f || since < 0.0f || since > length) return 0.0f;
  return Hump(since / length, 0.0f, 0.4f, 0.55f, 1.0f);
}

Engine::Vector3 BoltWorkTurn(float since, float length) {
  if (length <= 0.0f || since < 0.0f || since > length) return Engine::Vector3{0.0f};
  return Engine::Vector3{6.0f, -3.0f, 12.0f} * Hump(since / length, 0.0f, 0.25f, 0.7f, 1.0f);
}

Offset Blend(const Offset& from, const Offset& to, float w) {
  w = Smooth(w);
  return {from.position + (to.position - from.position) * w, from.euler + (to.euler - from.euler) * w};
}

}  // namespace ViewModelMotion
