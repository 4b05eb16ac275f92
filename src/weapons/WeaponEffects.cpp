#include "weapons/WeaponEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"

namespace Weapons {
namespace {

using Engine::Render::EmitterSettings;
using Engine::Render::ParticleEffect;

void Emit(const EmitterSettings& settings, Engine::Vector3 at, Engine::Vector3 direction) {
  if (Engine::Presentation* presentation = Engine::Presentation::Current()) {
    presentation->Particles().Emit(settings, at, direction);
  }
}

EmitterSettings Shell() {
  EmitterSettings s;
  s.count = 1;
  s.lifetimeMin = s.lifetimeMax = 0.6f;
  s.speedMin = 1.5f;
  s.speedMax = 2.5f;
  s.spreadDegrees = 20;
  s.sizeStart = s.sizeEnd = 0.025f;
  s.colorStart = s.colorEnd = {0.85f, 0.65f, 0.2f, 1.0f};
  s.gravity = 9.8f;
  s.blend = Engine::Render::ParticleBlend::Alpha;
  return s;
}

EmitterSettings Tracer() {
  EmitterSettings s;
  s.count = 1;
  s.lifetimeMin = s.lifetimeMax = 0.05f;
  s.speedMin = s.speedMax = 0.0f;
  s.sizeStart = 0.05f;
  s.sizeEnd = 0.02f;
  s.colorStart = {1.0f, 0.85f, 0.45f, 0.9f};
  s.colorEnd = {1.0f, 0.5f, 0.15f, 0.0f};
  return s;
}

// Dust for soft surfaces, sparks for hard ones, a splash for water.
EmitterSettings Impact(std::string_view tag) {
  EmitterSettings s = EmitterSettings::Preset(ParticleEffect::Sparks);
  if (tag == "Wood" || tag == "Dirt" || tag == "Concrete") {
    s.blend = Engine::Render::ParticleBlend::Alpha;
    s.colorStart = tag == "Wood" ? glm::vec4{0.55f, 0.4f, 0.25f, 1.0f} : glm::vec4{0.6f, 0.58f, 0.55f, 1.0f};
    s.colorEnd = {s.colorStart.r, s.colorStart.g, s.colorStart.b, 0.0f};
    s.gravity = 4.0f;
  } else if (tag == "Water") {
    s.blend = Engine::Render::ParticleBlend::Alpha;
    s.colorStart = {0.7f, 0.8f, 0.95f, 0.9f};
    s.colorEnd = {0.7f, 0.8f, 0.95f, 0.0f};
    s.gravity = 9.8f;
  }
  return s;
}

}  // namespace

Engine::Vector3 SeenByWorldCamera(Engine::Vector3 point, const Engine::Render::Camera& weaponCamera,
                                  const Engine::Render::Camera& worldCamera) {
  const Engine::Transform& eye = weaponCamera.transform();
  Engine::Vector3 local = eye.InverseTransformPoint(point);
  const float scale = std::tan(worldCamera.fieldOfView * 0.5f * Engine::Deg2Rad) /
                      std::tan(weaponCamera.fieldOfView * 0.5f * Engine::Deg2Rad);
  local.x *= scale;
  local.y *= scale;
  return worldCamera.transform().TransformPoint(local + worldCamera.transform().InverseTransformPoint(eye.Position()));
}

void EmitMuzzleFlash(Engine::Vector3 muzzle, Engine::Vector3 forward) {
  Emit(EmitterSettings::Preset(ParticleEffect::MuzzleFlash), muzzle, forward);
}

void EmitShell(Engine::Vector3 port, Engine::Vector3 right) {
  static const EmitterSettings shell = Shell();
  Emit(shell, port, right + Engine::Vector3{0.0f, 1.0f, 0.0f});
}

void EmitImpact(std::string_view tag, Engine::Vector3 point, Engine::Vector3 normal) { Emit(Impact(tag), point, normal); }

void EmitBlood(Engine::Vector3 point, Engine::Vector3 normal) {
  Emit(EmitterSettings::Preset(ParticleEffect::Blood), point, normal);
}

int EmitTracer(Engine::Vector3 from, Engine::Vector3 to) {
  static const EmitterSettings tracer = Tracer();
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return 0;
  const float length = glm::distance(from, to);
  const int sparks = std::clamp(static_cast<int>(std::ceil(length / kTracerSpacing)), 1, kTracerSparks);
  int emitted = 0;
  for (int i = 0; i < sparks; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(sparks);
    emitted += presentation->Particles().Emit(tracer, from + (to - from) * t, to - from);
  }
  return emitted;
}

void EmitExplosion(Engine::Vector3 center) {
  Emit(EmitterSettings::Preset(ParticleEffect::Explosion), center, {0.0f, 1.0f, 0.0f});
}

}  // namespace Weapons
