/*
 * Runs a four-state machine that slides the weapon model between its rest pose and its aim
 * position. Update reads the weapon's aiming flag, lets MoveToward take one step in the two moving
 * states, and changes state through SetCurrentState, which tells the listeners.
 */
#include "weapons/AimMovement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "weapons/zn_Gun.h"

AimMovement::AimMovement(Engine::GameObject& model, zn_Gun& weapon) : _transform(model), _weapon(weapon) {
  _defaultPosition = model.transform().LocalPosition();
  _defaultRotation = model.transform().LocalRotation();
}

void AimMovement::OnWeaponChange(zn_Gun& weapon) {
  if (_weapon == &weapon) return;
  if (Engine::GameObject* previous = _transform.Get()) {
    previous->transform().SetLocalPosition(_defaultPosition);
    previous->transform().SetLocalRotation(_defaultRotation);
  }
  _weapon = weapon;
  _transform = weapon.gameObject();
}

void AimMovement::SetCurrentState(State state) {
  if (state == _state) return;
  // Stored before raising, so a listener that asks CurrentState sees the new state.
  _state = state;
  StateChanged.Raise(state);
}

bool AimMovement::MoveToward(const zn_Gun& weapon, Engine::Vector3 position, Engine::Quaternion rotation,
                             float deltaTime) {
  Engine::Transform& t = _transform->transform();
  // Arrival is judged by position alone and before moving, so the step that reaches the target
  // still returns false and the next call reports it.
  if (Engine::Distance(t.LocalPosition(), position) < Threshold) return true;
  // With AimSmooth 8 and a frame of 0.025 s, s is 0.2: smoothing covers a fifth of the remaining
  // distance, otherwise the model moves up to 0.2 units.
  const float s = deltaTime * weapon.presets.AimSmooth;
  if (weapon.presets.useSmooth) {
    t.SetLocalPosition(t.LocalPosition() + (position - t.LocalPosition()) * Engine::Clamp01(s));
  } else {
    t.SetLocalPosition(Engine::MoveTowards(t.LocalPosition(), position, s));
  }
  t.SetLocalRotation(Engine::Slerp(t.LocalRotation(), rotation, s));
  return false;
}

void AimMovement::Update(float deltaTime) {
  const zn_Gun* weapon = _weapon.Get();
  if (!weapon || !_transform) return;
  const bool aiming = weapon->isAiming;
  // A frame that changes state does not move the model; movement starts on the next one.
  switch (_state) {
    case State::Default:
      if (aiming) SetCurrentState(State::DefaultToAimed);
      break;
    case State::DefaultToAimed:
      if (!aiming || weapon->isReloading) {
        SetCurrentState(State::AimedToDefault);
      } else if (MoveToward(*weapon, weapon->presets.AimPosition, Engine::Identity(), deltaTime)) {
        SetCurrentState(State::Aimed);
      }
      break;
    case State::Aimed:
      if (!aiming) SetCurrentState(State::AimedToDefault);
      break;
    case State::AimedToDefault:
      if (aiming) {
        SetCurrentState(State::DefaultToAimed);
      } else if (MoveToward(*weapon, _defaultPosition, _defaultRotation, deltaTime)) {
        SetCurrentState(State::Default);
      }
      break;
  }
}
