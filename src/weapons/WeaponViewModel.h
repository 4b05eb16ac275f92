#pragma once
// Plays the first-person model of one weapon: it listens to the holder's weapon animation (draw,
// hide, reloads, knife, grenade) and to the weapon's shots, and moves the model's pose and parts by
// the procedural motions each frame. Only the drawn weapon's model listens. A sniper's model steps
// out of view while its scope is up (the HUD shows the scope view then).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "weapons/ViewModelMotion.h"
#include "weapons/WeaponModel.h"

class zn_Gun;

class WeaponViewModel : public Engine::Component {
 public:
  // Called once by the weapon template, after the gun is set up and the model is built.
  void Bind(zn_Gun& gun, const WeaponModelParts& parts, WeaponForm form);

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

  ViewModelMotion::Action CurrentAction() const { return action_; }

 private:
  struct Rest {
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  static Rest RestOf(const Engine::Ref<Engine::GameObject>& part);

  void Play(ViewModelMotion::Action action, float length);
  void OnShot();
  void Apply(const ViewModelMotion::Frame& frame, const ViewModelMotion::Offset& model);
  float Now() const;

  Engine::Ref<zn_Gun> gun_;
  WeaponModelParts parts_;
  WeaponForm form_ = WeaponForm::Rifle;
  Rest pose_, magazine_, actionRest_, leftHand_, ejectionPort_;
  float kickStrength_ = 1.0f;

  ViewModelMotion::Action action_ = ViewModelMotion::Action::Idle;
  float actionStart_ = 0.0f;
  float actionLength_ = 0.0f;
  ViewModelMotion::Offset blendFrom_;
  ViewModelMotion::Offset lastModel_;
  float lastShot_ = -1e6f;
  float cycleStart_ = -1e6f;
  float cycleLength_ = 0.0f;

  Engine::Subscription states_;
  Engine::Subscription shots_;
};

// How far the drawn sniper's scope is up: 0 at the hip … 1 with the view fully zoomed. 0 for
// every other weapon type.
float ScopeProgress(const zn_Gun& gun);
// The scope is far enough up that the scope view replaces the model.
bool ScopeUp(const zn_Gun& gun);
