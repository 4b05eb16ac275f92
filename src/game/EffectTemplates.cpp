/*
 * Registers the two blood templates and runs the life of a pooled copy. Taking a copy out of its
 * pool enables it, which emits one burst through the current presentation and starts a routine
 * that hands the copy back after its lifetime.
 */
#include "game/EffectTemplates.h"

#include "match/zn_ObjectPooling.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/presentation/Presentation.h"

namespace Korvex {
namespace {

Engine::GameObject* MakeEffect(const char* name, Engine::Render::ParticleEffect effect, int count, float lifetime) {
  Engine::GameObject& object = Engine::GameObject::Create(name);
  auto& burst = object.AddComponent<PooledEffect>();
  burst.effect = effect;
  burst.count = count;
  burst.lifetime = lifetime;
  return &object;
}

}  // namespace

void PooledEffect::OnEnable() {
  // A copy is enabled once when it is made (inside its pool) and then each time it is taken.
  auto* pooled = gameObject().GetComponent<PooledObject>();
  // Without this test the enable at creation would burst and start the timer of a copy nobody has
  // taken.
  if (!pooled || !pooled->IsOut()) return;
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    Engine::Render::EmitterSettings settings = Engine::Render::EmitterSettings::Preset(effect);
    if (count > 0) settings.count = count;
    presentation->Particles().Emit(settings, transform().Position(), transform().Up());
  }
  // Started even when there is no presentation to draw on, so a headless run still gets its copies
  // back.
  StartRoutine(ReturnLater());
}

Engine::Routine PooledEffect::ReturnLater() {
  co_await Engine::WaitSeconds(lifetime);
  zn_ObjectPooling::Release(gameObject());
}

void RegisterEffectTemplates() {
  using Engine::Render::ParticleEffect;
  // Both use the Blood preset; the blast sets 40 particles and stays out 1.5 seconds instead of 1.
  Engine::Templates::Register("Effects/Blood", [](std::string_view) { return MakeEffect("Blood", ParticleEffect::Blood, 0, 1.0f); });
  Engine::Templates::Register("Effects/ExplosionBlood",
                              [](std::string_view) { return MakeEffect("ExplosionBlood", ParticleEffect::Blood, 40, 1.5f); });
}

}  // namespace Korvex
