#pragma once
// The bot's rig: the hands on the weapon as every character's, and the look: while the target is
// seen and in front (forward · direction above `_minLookDot`) the body, head and weapon turn to
// the target's aim point, easing in and out at `_weightChangeSpeed`; the last point looked at is
// kept while the weight falls.
#include <memory>

#include "bots/BotParts.h"
#include "botbody/IKController.h"
#include "catalogue/CatalogueTypes.h"
#include "platform/core/Math.h"

class BotWeapon;

class BotIKController : public IKController, public Source::Scripts::AI::IBotLookAtRig {
 public:
  // Set on the template.
  float _weight = 1.0f;
  float _bodyWeight = 0.4f;
  float _headWeight = 0.9f;
  float _minLookDot = 0.3f;
  float _weightChangeSpeed = 4.0f;

  // The held weapon: its left-hand point and grip; two-handed unless it is a pistol.
  void Init(const BotWeapon& weapon, GunType weaponType);
  void Init(std::weak_ptr<const Source::Scripts::AI::BotTargetController> targetController) override;

  float CurrentWeight() const { return _currentWeight; }
  Engine::Vector3 LookPosition() const { return _lookPosition; }

 protected:
  void BodyStep(zn_AIAnimation& animator) override;

 private:
  std::weak_ptr<const Source::Scripts::AI::BotTargetController> _targetController;
  Engine::Vector3 _lookPosition{0.0f};
  float _currentWeight = 0.0f;
};
