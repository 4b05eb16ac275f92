/*
 * Keeps a ring of shakes and each frame writes the sum of their offsets as this object's local
 * rotation. Shots and shake requests arrive as events and go through Play, which fills a slot;
 * LateUpdate samples each playing slot, advances its time and marks it idle at its end. Sample
 * depends only on its arguments, so the same preset, time and seed give the same offset.
 */
#include "weaponfeel/CameraShaker.h"

#include <cmath>

#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "weapons/zn_Gun.h"

namespace {

// Smooth value noise in −1…1 along one axis.
float Noise(float x) {
  const float cell = std::floor(x);
  const float t = x - cell;
  // Gives each whole number a fixed, random-looking value from −1 to 1.
  auto hash = [](float n) {
    const float s = std::sin(n * 127.1f) * 43758.5453f;
    return (s - std::floor(s)) * 2.0f - 1.0f;
  };
  // Flattens the blend at both cell edges, so the noise has no kinks there: t 0.25 becomes about
  // 0.16.
  const float smooth = t * t * (3.0f - 2.0f * t);
  return hash(cell) + (hash(cell + 1.0f) - hash(cell)) * smooth;
}

// Octaves of noise, each `lacunarity` times faster and `persistance` times weaker than the last.
float Fractal(const ShakerPresent& p, float x) {
  float sum = 0, weight = 1, speed = 1, total = 0;
  for (int i = 0; i < p.octaves; ++i) {
    // The shift per octave keeps the layers from reading the same cells.
    sum += Noise(x * speed + static_cast<float>(i) * 31.7f) * weight;
    total += weight;
    weight *= p.persistance;
    speed *= p.lacunarity;
  }
  // Dividing by the summed weights keeps the range at −1…1 however many octaves run; no octaves
  // give 0.
  return total > 0 ? sum / total : 0.0f;
}

}  // namespace

Engine::Vector3 CameraShaker::Sample(const ShakerPresent& p, float time, float seed) {
  if (p.Duration <= 0 || time >= p.Duration) return Engine::Vector3(0.0f);
  // A fade-in time of 0 means full strength at once and avoids a division by zero.
  const float fadeIn = p.fadeInTime > 0 ? std::min(time / p.fadeInTime, 1.0f) : 1.0f;
  const float fadeOut = 1.0f - time / p.Duration;
  const float wave = 0.5f + 0.5f * std::sin(time * p.burstFrequency * 6.2831853f);
  // A contrast above 1 narrows the peaks: a wave of 0.5 at contrast 3 gives 0.125.
  const float burst = std::pow(wave, p.burstContrast);
  const float strength = p.amplitude * p.influence * fadeIn * fadeOut * (0.5f + 0.5f * burst);
  // The noise runs at `frequency` × 10 cells a second: a preset's 1 reads as a brisk tremble.
  const float x = time * p.frequency * 10.0f + seed;
  // The shifts make the axes move independently; roll gets half the strength.
  return Engine::Vector3(Fractal(p, x), Fractal(p, x + 53.1f), 0.5f * Fractal(p, x + 97.3f)) * strength;
}

void CameraShaker::Start() {
  fired_ = zn_EventHandler::Fired().Subscribe([this](zn_Gun& weapon) {
    const ShakerPresent& shot = weapon.presets.shotShake;
    Play(shot, weapon.isAiming ? shot.aimMultiplier : 1.0f);
  });
  asked_ = zn_EventHandler::PlayerCameraShake().Subscribe(
      [this](const ShakerPresent& preset, std::string_view, float influence) { Play(preset, influence); });
}

void CameraShaker::OnDestroy() {
  fired_.Reset();
  asked_.Reset();
}

void CameraShaker::Play(const ShakerPresent& preset, float influence) {
  if (influence <= 0 || preset.Duration <= 0 || preset.amplitude <= 0) return;
  // Slots are taken in turn, even when another one is already idle.
  Shake& shake = shakes_[next_];
  next_ = (next_ + 1) % kMaxShakes;
  shake.preset = preset;
  // Scales the slot's copy, leaving the caller's preset as it was.
  shake.preset.influence = preset.influence * influence;
  shake.time = 0;
  shake.seed = Engine::Random::Range(0.0f, 1000.0f);
  shake.playing = true;
}

int CameraShaker::Playing() const {
  int count = 0;
  for (const Shake& shake : shakes_) count += shake.playing ? 1 : 0;
  return count;
}

void CameraShaker::LateUpdate() {
  offset_ = Engine::Vector3(0.0f);
  const float dt = Engine::Time::DeltaTime();
  for (Shake& shake : shakes_) {
    if (!shake.playing) continue;
    offset_ += Sample(shake.preset, shake.time, shake.seed);
    shake.time += dt;
    shake.playing = shake.time < shake.preset.Duration;
  }
  // Written with no shake playing too, which brings the camera back to rest.
  transform().SetLocalRotation(Engine::Euler(offset_));
}
