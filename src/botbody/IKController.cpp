/*
 * Passes the weapon's hold points to the animator as hand goals, index 0 for the left hand and 1
 * for the right.
 */
#include "botbody/IKController.h"

#include "botbody/zn_AIAnimation.h"

void IKController::OnAnimatorIK(zn_AIAnimation& animator, int layerIndex) {
  if (layerIndex == zn_AIAnimation::BodyLayer) BodyStep(animator);
  if (layerIndex == zn_AIAnimation::HandsLayer) HandsStep(animator);
}

void IKController::HandsStep(zn_AIAnimation& animator) {
  const Engine::GameObject* left = _leftHandPoint.Get();
  const Engine::GameObject* right = _rightHandPoint.Get();
  // A missing left point counts as one-handed, and a hand without a goal gets weight 0.
  const bool twoHands = _twoHandedWeapon && left;
  animator.SetHandGoal(0, twoHands ? 1.0f : 0.0f, twoHands ? left->transform().Position() : Engine::Vector3(0.0f));
  animator.SetHandGoal(1, right ? 1.0f : 0.0f, right ? right->transform().Position() : Engine::Vector3(0.0f));
}
