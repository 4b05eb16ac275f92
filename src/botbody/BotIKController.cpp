/*
 * Feeds the animator a look-at point and weight on each body step, from the target controller and
 * weapon points that the two Init overloads store. Losing the target only lowers the wanted
 * weight, so the look fades out.
 */
#include "botbody/BotIKController.h"

#include "botbody/BotWeapon.h"
#include "botbody/zn_AIAnimation.h"
#include "bots/BotTargetController.h"

void BotIKController::Init(const BotWeapon& weapon, GunType weaponType) {
  _leftHandPoint = weapon.LeftHandPoint;
  _rightHandPoint = weapon.GripPoint;
  _twoHandedWeapon = IsTwoHanded(weaponType);
}

void BotIKController::Init(std::weak_ptr<const Source::Scripts::AI::BotTargetController> targetController) {
  _targetController = std::move(targetController);
  // A respawned body looks at nothing yet, as a new one.
  _lookPosition = Engine::Vector3(0.0f);
  _currentWeight = 0.0f;
}

void BotIKController::BodyStep(zn_AIAnimation& animator) {
  float wanted = 0.0f;
  if (const auto target = _targetController.lock(); target && target->TargetIsVisible() && target->Dot() > _minLookDot) {
    const RoomMember* member = target->Target().get();
    if (const Engine::GameObject* aim = member ? member->AimTarget.Get() : nullptr) {
      _lookPosition = aim->transform().Position();
      wanted = _weight;
    }
  }
  // At speed 4 a 0.02 s step closes 8% of the gap: 0 to 0.08, then 0.1536. The clamp keeps steps
  // beyond 0.25 s from overshooting.
  _currentWeight += (wanted - _currentWeight) * Engine::Clamp01(animator.StepSeconds() * _weightChangeSpeed);
  animator.SetLookAtWeight(_currentWeight, _bodyWeight, _headWeight, 1.0f, 0.5f);
  animator.SetLookAtPosition(_lookPosition);
}
