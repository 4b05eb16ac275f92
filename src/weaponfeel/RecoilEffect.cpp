/*
 * Turns each shot into camera rotation spread over several frames, in phases that SetDirection
 * sets up and UpdateEffect plays. StartEffect fetches the weapon's preset and opens the recoil
 * phase. UpdateEffect adds the part of the phase's rotation due this frame to both the camera and
 * _rotation, and asks for the next phase when the timer runs out. _rotation is the running account
 * of the kick: the recoil phase checks it to limit the climb, compensation gives it back, and
 * CompensateInput lowers it when the look input points along it.
 */
#include "weaponfeel/RecoilEffect.h"

#include <algorithm>
#include <map>
#include <memory>

#include "catalogue/ContentReader.h"
#include "controls/MouseLook.h"
#include "platform/core/AssetOrDefaults.h"
#include "platform/core/FDebug.h"
#include "platform/core/Random.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "weapons/zn_Gun.h"

// The curve key reader of the weapon presets.
void ReadFields(Catalogue::FieldReader& r, CurveKey& out);

namespace {

void ReadCurve(Catalogue::FieldReader& r, const char* field, Curve& out) {
  r.Optional(field, out.keys, Catalogue::Bounds{.minCount = 1});
  // Only a key earlier than the one before it fails; two keys with the same time pass.
  if (!std::is_sorted(out.keys.begin(), out.keys.end(),
                      [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; })) {
    r.Fail(field, "keys are not in time order");
  }
}

// Kick presets by asset name; null for one that cannot be read (reported once).
Engine::StaticState<std::map<std::string, std::shared_ptr<const RecoilEffectData>, std::less<>>> g_kicks("RecoilEffect");
Engine::AssetOrDefaults<RecoilEffect::Settings> g_settings("RecoilEffectSettings", RecoilEffect::Settings::AssetName,
                                                           "the camera kick uses straight curves");

// The map entry is made before loading, so a name that failed stays as null and is neither loaded
// nor reported again. An empty name is reported without a load. The map owns the preset;
// StartEffect keeps its own copy.
const RecoilEffectData* KickPreset(const std::string& name) {
  auto [it, added] = g_kicks->try_emplace(name);
  if (added) {
    if (!name.empty()) it->second = Engine::Resources::Load<RecoilEffectData>(name);
    if (!it->second) {
      FDebug::LogError("[RecoilEffect::StartEffect] no usable camera-kick preset '{0}'; the weapon kicks no camera", name);
    }
  }
  return it->second.get();
}

float Length(const Engine::Vector3& v) { return glm::length(v); }

}  // namespace

void ReadFields(Catalogue::FieldReader& r, RecoilEffect::Settings& out) {
  ReadCurve(r, "recoilCurve", out.recoilCurve);
  ReadCurve(r, "returnCurve", out.returnCurve);
  ReadCurve(r, "compensationCurve", out.compensationCurve);
  // SetDirection divides by this factor, so it has to stay above zero.
  r.Optional("recoilTimeFactor", out.recoilTimeFactor, Catalogue::Bounds{.min = 1e-3});
}

bool RecoilEffect::Settings::FromJson(const nlohmann::json& json, Settings& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

const RecoilEffect::Settings& RecoilEffect::Settings::Shipped() { return g_settings.Get(); }

// The curves are copied and _curve points at the copies, so the effect does not depend on the
// lifetime of `settings`.
RecoilEffect::RecoilEffect(const Settings& settings)
    : _recoilCurve(settings.recoilCurve),
      _returnCurve(settings.returnCurve),
      _compensationCurve(settings.compensationCurve),
      _recoilTimeFactor(settings.recoilTimeFactor) {}

void RecoilEffect::StartEffect(zn_Gun& weapon) {
  // Looked up before anything changes, so a shot without a usable preset leaves a running kick as
  // it is.
  const RecoilEffectData* data = KickPreset(weapon.Info.RecoilEffectData);
  if (!data) return;
  CameraEffect::StartEffect(weapon);
  // SetDirection draws from these ranges, so the copy has to come first.
  _effectData = *data;
  // The accumulated kick stays: consecutive shots add up.
  SetDirection(Direction::Recoil);
}

void RecoilEffect::SetDirection(Direction direction) {
  _timer = _smoothTimer = 0;
  const zn_Gun* weapon = Weapon.Get();
  const float fireRate = weapon ? weapon->Info.FireRate : 0.0f;
  // _duration still holds the length of the recoil phase here. When the shot interval is no longer
  // than that, or there is no weapon (interval 0), no time is left for a return.
  if (direction == Direction::Return && fireRate <= _duration) direction = Direction::Compensation;
  _direction = direction;
  switch (direction) {
    case Direction::Recoil: {
      const float p = Engine::Random::Range(_effectData.ViewKickMinPitch, _effectData.ViewKickMaxPitch);
      const float y = Engine::Random::Range(_effectData.ViewKickMinYaw, _effectData.ViewKickMaxYaw);
      // Past the limit a kick with positive pitch loses that pitch and keeps its yaw, so long
      // bursts drift sideways instead of climbing on. Below it, 30 minutes of pitch become -0.5
      // degrees.
      const bool climbedEnough = Engine::SqrMagnitude(_rotation) > _effectData.ViewKickMaxSqrMagnitude && p > 0;
      _directionRotation = {climbedEnough ? 0.0f : -p / MinutesInAngle, y / MinutesInAngle, 0.0f};
      if (weapon && weapon->isAiming) _directionRotation *= _effectData.ScopeFactor;
      _curve = &_recoilCurve;
      _duration = _effectData.ViewKickTime;
      break;
    }
    case Direction::Return: {
      const float available = fireRate - _duration;
      // With an interval of 0.1 s, a recoil of 0.04 s, a speed of 10 and a factor of 5, 0.06 s are
      // left and reach is 0.12 degrees. A kick of 0.1 is returned whole in 0.05 s; of a kick of
      // 0.3 only 0.12 is returned, over the full 0.06 s.
      const float reach = available * _effectData.CenterSpeedBetweenFireRate / _recoilTimeFactor;
      const float kick = Length(_directionRotation);
      if (reach > kick) {
        _directionRotation = -_directionRotation;
        _duration = kick / _effectData.CenterSpeedBetweenFireRate * _recoilTimeFactor;
      } else {
        _directionRotation = kick > 0 ? -_directionRotation / kick * reach : Engine::Vector3(0.0f);
        _duration = available;
      }
      _curve = &_returnCurve;
      break;
    }
    case Direction::Compensation:
      _directionRotation = -_rotation;
      _duration = Length(_rotation) / _effectData.CenterSpeedAfterFireRate * _recoilTimeFactor;
      _curve = &_compensationCurve;
      break;
  }
  // A phase lasts at least one physics step.
  _duration = std::max(_duration, Engine::Time::FixedDeltaTime());
}

void RecoilEffect::CompensateInput() {
  const MouseLook* look = EffectsController ? EffectsController->Look() : nullptr;
  if (!look) return;
  const Engine::Vector3 input = look->InputValue;
  // A positive dot product also means that neither vector is zero, so the division by the input's
  // length below is defined.
  if (glm::dot(input, _rotation) <= 0) return;
  const float size = Length(_rotation);
  // Never past zero: an input longer than what is left brings it to zero.
  _rotation += Length(input) > size ? -input / Length(input) * size : -input;
}

void RecoilEffect::UpdateEffect(TransformValues& transformValues) {
  UpdateEffect(transformValues, Engine::Time::DeltaTime());
}

void RecoilEffect::UpdateEffect(TransformValues& transformValues, float deltaTime) {
  CompensateInput();
  // The clamp makes the last step end at curve position 1. On a straight curve, a 0.04 s phase at
  // 0.016 s per frame reaches 0.4, 0.8 and 1, so the steps are 0.4, 0.4 and 0.2 and add up to the
  // whole phase rotation. Time beyond the end is not carried into the next phase.
  _timer = std::clamp(_timer + deltaTime, 0.0f, _duration);
  const float v = _curve->Evaluate(_timer / _duration);
  const float step = v - _smoothTimer;
  _smoothTimer = v;
  _rotation += _directionRotation * step;
  transformValues.rotation = transformValues.rotation * Engine::Euler(_directionRotation * step);
  if (_timer < _duration) return;
  switch (_direction) {
    case Direction::Recoil: SetDirection(Direction::Return); break;
    case Direction::Return: SetDirection(Direction::Compensation); break;
    case Direction::Compensation: StopEffect(); break;
  }
}
