#pragma once
// The camera kick of a shot. Each shot that raises Fired starts it: a kick by a random pitch and
// yaw within the weapon's ranges (minutes of angle), then, when the shot interval leaves time, a
// return toward the centre before the next shot can come, and after the last shot a compensation
// that gives back what is left of the accumulated kick. Pulling the view against the kick (the look
// input along the accumulated kick) is taken off what the compensation gives back.
#include <string>

#include <nlohmann/json.hpp>

#include "weaponfeel/CameraEffect.h"
#include "weaponfeel/Curve.h"
#include "weapons/WeaponPresets.h"

class RecoilEffect : public CameraEffect {
 public:
  enum class Direction : int { Recoil = 0, Return = 1, Compensation = 2 };
  static constexpr float MinutesInAngle = 60;

  // The phase curves over 0…1 and the time factor of the return speeds: the asset
  // "Player/CameraEffects".
  struct Settings {
    Curve recoilCurve = Curve::Linear01();
    Curve returnCurve = Curve::Linear01();
    Curve compensationCurve = Curve::Linear01();
    float recoilTimeFactor = 5;  // > 0

    static constexpr const char* AssetName = "Player/CameraEffects";
    // The shipped settings, or the defaults above (logged once) when they cannot be read.
    static const Settings& Shipped();
    static bool FromJson(const nlohmann::json& json, Settings& out, std::string& error);
  };

  explicit RecoilEffect(const Settings& settings = Settings::Shipped());

  // Does nothing for a weapon whose kick preset cannot be read (logged once per preset).
  void StartEffect(zn_Gun& weapon) override;
  void UpdateEffect(TransformValues& transformValues) override;
  void UpdateEffect(TransformValues& transformValues, float deltaTime);

  Direction CurrentDirection() const { return _direction; }
  // The kick accumulated and not yet given back, degrees (pitch, yaw, 0); negative pitch is up.
  Engine::Vector3 Accumulated() const { return _rotation; }
  // What the current phase applies in full, degrees, and over how long, seconds.
  Engine::Vector3 PhaseRotation() const { return _directionRotation; }
  float PhaseDuration() const { return _duration; }

 private:
  void SetDirection(Direction direction);
  void CompensateInput();

  Curve _recoilCurve, _returnCurve, _compensationCurve;
  float _recoilTimeFactor = 5;
  RecoilEffectData _effectData;
  const Curve* _curve = &_recoilCurve;
  Direction _direction = Direction::Recoil;
  Engine::Vector3 _directionRotation{0.0f};
  Engine::Vector3 _rotation{0.0f};
  float _timer = 0, _duration = 0, _smoothTimer = 0;
};
