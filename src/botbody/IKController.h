#pragma once
// The rig beside a character's animation: asked once per animator layer each time the body is
// posed, it sets the animator's inverse-kinematics goals. The body step (layer 0) does nothing here; the hands step
// (layer 1) keeps the hands on the held weapon: the right on its grip, the left on its left-hand
// point when the weapon is two-handed (every type but the pistol).
#include "catalogue/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class zn_AIAnimation;

class IKController : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> _leftHandPoint;
  Engine::Ref<Engine::GameObject> _rightHandPoint;
  bool _twoHandedWeapon = false;

  static bool IsTwoHanded(GunType type) { return type != GunType::Pistol; }

  void OnAnimatorIK(zn_AIAnimation& animator, int layerIndex);

 protected:
  virtual void BodyStep(zn_AIAnimation&) {}
  void HandsStep(zn_AIAnimation& animator);
};
