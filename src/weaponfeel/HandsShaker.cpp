#include "weaponfeel/HandsShaker.h"

#include <algorithm>

#include "match/zn_EventHandler.h"
#include "platform/core/Time.h"
#include "weapons/zn_Gun.h"

void HandsShaker::Step(float distance) {
  _zPosition += distance;
  if (Engine::GameObject* hands = hands_.Get()) {
    Engine::Vector3 position = hands->transform().LocalPosition();
    position.z += distance;
    hands->transform().SetLocalPosition(position);
  }
}

void HandsShaker::Shaking(zn_Gun& weapon) {
  StopRoutine(shake_);
  if (_inProgress) Step(-_zPosition);
  _zPosition = 0;
  hands_ = weapon.gameObject();
  const HandsShakerData& data = weapon.presets.handsShaker;
  const float forward = weapon.isAiming ? data.ScopeOffset : data.NormalOffset;
  // The presets refuse speeds of 0, which would make a move last forever.
  shake_ = StartRoutine(Shakes(forward, 1.0f / data.ForwardSpeed, 1.0f / data.BackwardSpeed));
}

Engine::Routine HandsShaker::Shakes(float forward, float forwardTime, float backwardTime) {
  _inProgress = true;
  co_await Move(forward, forwardTime);
  const float back = -_zPosition;
  co_await Move(back, backwardTime);
  _inProgress = false;
}

// Each step comes a frame after the one before, with that frame's time: the first waits for the
// frame after the shot, so no time is counted that has not passed.
Engine::Routine HandsShaker::Move(float distance, float duration) {
  if (duration <= 0) {
    co_await Engine::NextFrame();
    Step(distance);
    co_return;
  }
  for (float elapsed = 0; elapsed < duration;) {
    co_await Engine::NextFrame();
    const float dt = std::min(Engine::Time::DeltaTime(), duration - elapsed);
    elapsed += dt;
    Step(distance * dt / duration);
  }
}

// Put away mid-shake: the hands go back to rest at once.
void HandsShaker::OnDisable() {
  if (_inProgress) Step(-_zPosition);
  _zPosition = 0;
  _inProgress = false;
}

void HandsShakeTrigger::Start() {
  fired_ = zn_EventHandler::Fired().Subscribe([this](zn_Gun& weapon) {
    if (weapon.presets.useHandsShaker && _shaker) _shaker->Shaking(weapon);
  });
}
