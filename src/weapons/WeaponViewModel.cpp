/*
 * Animates the first-person model by code. Events from the weapon's animation and from the shared
 * shot event record which motion runs and when the last shot fell; LateUpdate turns those times
 * into a frame of offsets, adds the kick and the action's cycle, and Apply writes the result onto
 * the parts. Offsets are relative to the rest poses taken in Bind, which therefore has to run
 * while the parts still stand where the builder put them. The scope functions at the end decide
 * when a sniper's model gives way to the scope view.
 */
#include "weapons/WeaponViewModel.h"

#include <algorithm>

#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Components.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "weapons/zn_WeaponAnimation.h"

namespace {

using ViewModelMotion::Action;

// How hard a shot kicks the model, by form (1 = pistol).
float KickStrength(WeaponForm form) {
  switch (form) {
    case WeaponForm::Pistol: return 1.0f;
    case WeaponForm::Rifle: return 0.6f;
    case WeaponForm::MachineGun: return 0.5f;
    case WeaponForm::Shotgun: return 1.6f;
    case WeaponForm::Sniper: return 1.9f;
    case WeaponForm::Launcher: return 1.4f;
    case WeaponForm::Knife:
    case WeaponForm::Grenade: break;
  }
  return 0.0f;
}

// Forms whose action is worked by hand after each shot (pump, bolt); the others cycle on their own.
bool WorkedByHand(WeaponForm form) { return form == WeaponForm::Shotgun || form == WeaponForm::Sniper; }

// With the default delay of 0.45 s, a cycle worked by hand starts 0.45 s after the shot and ends
// at 0.8 s.
constexpr float kHandCycleSeconds = 0.35f;
constexpr float kSelfCycleSeconds = 0.07f;
// The scope view takes over once the zoom is this far along.
constexpr float kScopeUpAt = 0.85f;

// Accepts an empty part, and skips the call when nothing changes, since it runs for several parts
// each frame.
void SetActiveIfChanged(const Engine::Ref<Engine::GameObject>& part, bool active) {
  if (part && part->ActiveSelf() != active) part->SetActive(active);
}

}  // namespace

WeaponViewModel::Rest WeaponViewModel::RestOf(const Engine::Ref<Engine::GameObject>& part) {
  if (!part) return {};
  return {part->transform().LocalPosition(), part->transform().LocalRotation()};
}

void WeaponViewModel::Bind(zn_Gun& gun, const WeaponModelParts& parts, WeaponForm form) {
  gun_ = gun;
  parts_ = parts;
  form_ = form;
  kickStrength_ = KickStrength(form);
  pose_ = RestOf(parts.pose);
  magazine_ = RestOf(parts.magazine);
  actionRest_ = RestOf(parts.action);
  leftHand_ = RestOf(parts.leftHand);
  // The port is stored in the pose's space, the space the shell moves in, so later motion of the
  // pose does not disturb it.
  if (parts.pose && parts.ejectionPort) {
    ejectionPort_.position = parts.pose->transform().InverseTransformPoint(parts.ejectionPort->transform().Position());
  }
}

void WeaponViewModel::OnEnable() {
  // Added before the gun, so this runs before the gun's own enable raises the draw.
  auto* animation = gameObject().GetComponentInParent<zn_WeaponAnimation>();
  if (animation) {
    states_ = animation->StatePlayed.Subscribe([this](std::string_view state, float length) {
      // A shot does not go through Play, so the kick lies over a running motion instead of
      // replacing it.
      if (state == "Fire" || state == "AimFire") {
        OnShot();
      } else if (state == "CancelReload") {
        // Idle has to be played explicitly here, because the branch below ignores states that map
        // to Idle and lets the current motion go on.
        Play(Action::Idle, 0.0f);
      } else if (const Action action = ViewModelMotion::ActionOf(state); action != Action::Idle) {
        Play(action, length);
      }
    });
  }
  shots_ = zn_EventHandler::Fired().Subscribe([this](zn_Gun& gun) {
    // The event is raised for any gun, so others are filtered out by address.
    if (&gun == gun_.Get()) OnShot();
  });
}

void WeaponViewModel::OnDisable() {
  states_.Reset();
  shots_.Reset();
  action_ = Action::Idle;
  blendFrom_ = lastModel_ = {};
  // Puts the last shot far in the past, so that no leftover kick or cycle shows when the weapon is
  // enabled again.
  lastShot_ = cycleStart_ = -1e6f;
  Apply({}, {});
}

float WeaponViewModel::Now() const { return static_cast<float>(Engine::Time::GameTime()); }

void WeaponViewModel::Play(Action action, float length) {
  // Starts the blend from the pose last shown, so a motion cut short does not jump.
  blendFrom_ = lastModel_;
  action_ = action;
  actionStart_ = Now();
  actionLength_ = length;
}

void WeaponViewModel::OnShot() {
  const float now = Now();
  if (now - lastShot_ < 1e-4f) return;  // the fire state and the shot event of one shot
  lastShot_ = now;
  const zn_Gun* gun = gun_.Get();
  if (WorkedByHand(form_) && gun) {
    // The start may lie in the future: a shot at 10.0 s with a delay of 0.45 sets 10.45, and Cycle
    // receives negative times until then.
    cycleStart_ = now + gun->presets.delayForSecondFireSound;
    cycleLength_ = kHandCycleSeconds;
  } else {
    cycleStart_ = now;
    cycleLength_ = kSelfCycleSeconds;
  }
}

void WeaponViewModel::LateUpdate() {
  const float now = Now();
  const float elapsed = now - actionStart_;
  // A length of 0 counts as finished at once. Otherwise t passes 1 when the motion has run its
  // length; it is not clamped here.
  const float t = actionLength_ > 0.0f ? elapsed / actionLength_ : 1.0f;
  const zn_Gun* gun = gun_.Get();
  // The grenade leaves the hand after the throw's delay; the motion swings the arm through then.
  const float release = gun && actionLength_ > 0.0f ? gun->presets.DelayFire / actionLength_ : 0.6f;
  ViewModelMotion::Frame frame = ViewModelMotion::Evaluate(action_, t, release);
  frame.model = ViewModelMotion::Blend(blendFrom_, frame.model, elapsed / ViewModelMotion::kBlendSeconds);
  // Stored before the kick is added, so a new motion does not blend from a kick that is still
  // being added on top.
  lastModel_ = frame.model;
  // The larger of the two wins; adding them could push the action past its full travel when a shot
  // and a reload overlap.
  frame.actionTravel = std::max(frame.actionTravel, ViewModelMotion::Cycle(now - cycleStart_, cycleLength_));
  const ViewModelMotion::Offset kick = ViewModelMotion::Kick(now - lastShot_, kickStrength_);
  Apply(frame, {frame.model.position + kick.position, frame.model.euler + kick.euler});
  // Hides the pose and not the weapon object, which carries this component, so updates go on and
  // can show the model again.
  SetActiveIfChanged(parts_.pose, !gun || !ScopeUp(*gun));
}

// Sets each transform from its rest pose plus an offset rather than moving it further, so errors
// do not build up over frames.
void WeaponViewModel::Apply(const ViewModelMotion::Frame& frame, const ViewModelMotion::Offset& model) {
  if (parts_.pose) {
    parts_.pose->transform().SetLocalPosition(pose_.position + model.position);
    parts_.pose->transform().SetLocalRotation(pose_.rotation * Engine::Euler(model.euler));
  }
  if (parts_.magazine) {
    parts_.magazine->transform().SetLocalPosition(magazine_.position + Engine::Vector3{0.0f, -frame.magazineDrop, 0.0f});
    SetActiveIfChanged(parts_.magazine, frame.magazineDrop < ViewModelMotion::kMagazineHidden);
  }
  if (parts_.action) {
    parts_.action->transform().SetLocalPosition(actionRest_.position + parts_.actionTravel * frame.actionTravel);
  }
  // Worked out even without a left hand, because the shell's path starts here.
  const Engine::Vector3 hand = leftHand_.position + frame.leftHand.position;
  if (parts_.leftHand) {
    parts_.leftHand->transform().SetLocalPosition(hand);
    parts_.leftHand->transform().SetLocalRotation(leftHand_.rotation * Engine::Euler(frame.leftHand.euler));
  }
  if (parts_.shell) {
    SetActiveIfChanged(parts_.shell, frame.shell >= 0.0f);
    if (frame.shell >= 0.0f) {
      // 0 is at the hand, 1 at the port and 0.5 halfway; a negative value hides the shell.
      parts_.shell->transform().SetLocalPosition(hand + (ejectionPort_.position - hand) * frame.shell);
    }
  }
  SetActiveIfChanged(parts_.pin, !frame.pinPulled);
}

// Measures the zoom by the camera's actual field of view: from 60 to 50 degrees, a view of 55
// gives 0.5 and 51 gives 0.9, enough for ScopeUp. Letting go of the aim gives 0 at once, even
// while the camera is still zoomed.
float ScopeProgress(const zn_Gun& gun) {
  if (gun.Info.Type != GunType::Sniper || !gun.isAiming) return 0.0f;
  const zn_GunManager* manager = gun.Manager();
  const auto* camera = manager ? manager->PlayerCamera() : nullptr;
  const float span = gun.defaultZoom - gun.presets.aimZoom;
  // Without a camera, or with a span too small or negative to divide by, the scope counts as fully
  // up.
  if (!camera || span <= 0.5f) return 1.0f;
  return std::clamp((gun.defaultZoom - camera->fieldOfView) / span, 0.0f, 1.0f);
}

bool ScopeUp(const zn_Gun& gun) { return ScopeProgress(gun) >= kScopeUpAt; }
