#pragma once
// Object templates of the match's pooled effects: "Effects/Blood" (a hit on a body) and
// "Effects/ExplosionBlood" (a body torn by a blast). Each bursts its particles when taken from its
// pool and goes back by itself once they are done.
#include "platform/core/Component.h"
#include "platform/render/Particles.h"

namespace Korvex {

class PooledEffect : public Engine::Component {
 public:
  Engine::Render::ParticleEffect effect = Engine::Render::ParticleEffect::Blood;
  int count = 0;           // particles per burst; 0 keeps the preset's
  float lifetime = 1.0f;   // seconds until the copy goes back to its pool

  void OnEnable() override;

 private:
  Engine::Routine ReturnLater();
};

void RegisterEffectTemplates();

}  // namespace Korvex
