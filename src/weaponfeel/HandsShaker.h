#pragma once
// The hands pushed along their forward axis and back after a shot, for weapons that use it
// (`useHandsShaker`): forward by the preset's offset (the scope offset while aiming) over
// 1 ÷ ForwardSpeed seconds, then back to rest over 1 ÷ BackwardSpeed. The hands are the drawn
// weapon's object. A new shake during a shake first snaps back to rest.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class zn_Gun;

class HandsShaker : public Engine::Component {
 public:
  void Shaking(zn_Gun& weapon);
  void Shake(zn_Gun& weapon) { Shaking(weapon); }
  bool InProgress() const { return _inProgress; }
  float Offset() const { return _zPosition; }

  void OnDisable() override;

 private:
  Engine::Routine Shakes(float forward, float forwardTime, float backwardTime);
  Engine::Routine Move(float distance, float duration);
  void Step(float distance);

  Engine::Ref<Engine::GameObject> hands_;
  Engine::RoutineHandle shake_;
  float _zPosition = 0;
  bool _inProgress = false;
};

// Starts the hand shake on each shot of a weapon that uses it.
class HandsShakeTrigger : public Engine::Component {
 public:
  Engine::Ref<HandsShaker> _shaker;

  void Start() override;
  void OnDestroy() override { fired_.Reset(); }

 private:
  Engine::Subscription fired_;
};
