#pragma once
// A lasting effect on an object (the flames of a burning zone, a smoke grenade's cloud): bursts of
// particles `burstsPerSecond` times a second while enabled, each from a random spot of the disc of
// `spreadRadius` metres around the object, so a patch burns rather than a point.
#include "platform/core/Component.h"
#include "platform/render/Particles.h"

class EffectEmitter : public Engine::Component {
 public:
  Engine::Render::EmitterSettings settings;
  float burstsPerSecond = 10;
  float spreadRadius = 0;

  void Update() override;

 private:
  float accumulator_ = 0;
};
