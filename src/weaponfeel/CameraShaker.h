#pragma once
// Plays camera-shake presets on the player camera: the shot shake of the drawn weapon (scaled by
// its aimMultiplier while aiming) and the shakes the match asks for (damage, explosions). Each
// shake is fractal noise on pitch, yaw and roll, `amplitude` degrees at full strength, faded in
// over `fadeInTime` and out toward the end of `Duration`, pulsed by a burst wave of
// `burstFrequency` cycles a second sharpened by `burstContrast`. Shakes add up.
#include <array>

#include "match/ShakerPresent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class zn_Gun;

class CameraShaker : public Engine::Component {
 public:
  static constexpr std::size_t kMaxShakes = 8;  // a new shake past this replaces the oldest

  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Play(const ShakerPresent& preset, float influence);
  // The rotation of this frame, degrees (pitch, yaw, roll).
  Engine::Vector3 Offset() const { return offset_; }
  int Playing() const;

  // The noise offset of `preset` at `time` seconds into it, degrees, for one shake seeded `seed`.
  static Engine::Vector3 Sample(const ShakerPresent& preset, float time, float seed);

 private:
  struct Shake {
    ShakerPresent preset;
    float time = 0;
    float seed = 0;
    bool playing = false;
  };
  std::array<Shake, kMaxShakes> shakes_{};
  std::size_t next_ = 0;
  Engine::Vector3 offset_{0.0f};
  Engine::Subscription fired_, asked_;
};
