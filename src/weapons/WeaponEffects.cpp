/*
 * Turns weapon events into particle bursts, plus one sound for explosions. Small builders fill an
 * EmitterSettings, and Emit hands it to the particles of the current presentation, or drops it
 * when there is none. FlameSettings and SmokeSettings stop at the settings and leave the emitting
 * to their caller. The muzzle and shell functions use the point exactly as given, so a caller that
 * needs SeenByWorldCamera must apply it first.
 */
#include "weapons/WeaponEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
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

// Zero speed gives the glow no motion along the direction passed to Emit; the streak comes from
// EmitTracer placing several of these in a row.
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
  // Any tag not matched below, including an empty one, keeps this preset. The dust and water
  // branches change only blend, colours and gravity, so their count, speeds, sizes and lifetimes
  // also come from it.
  EmitterSettings s = EmitterSettings::Preset(ParticleEffect::Sparks);
  if (tag == "Wood" || tag == "Dirt" || tag == "Concrete") {
    s.blend = Engine::Render::ParticleBlend::Alpha;
    s.colorStart = tag == "Wood" ? glm::vec4{0.55f, 0.4f, 0.25f, 1.0f} : glm::vec4{0.6f, 0.58f, 0.55f, 1.0f};
    // Same colour with zero alpha, so the dust fades out without changing hue.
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

// Blast sizes are tuned for a grenade of this radius.
constexpr float kReferenceBlastRadius = 8.0f;
constexpr float kBlastSmokeSeconds = 2.5f;
constexpr float kSmokeSeconds = 4.0f;  // one puff of a smoke grenade's cloud
constexpr const char* kExplosionClip = "explosion_1";

// Dark grey puffs that rise slowly, spread and thin out.
EmitterSettings SmokeCloud(float scale, float seconds) {
  EmitterSettings s;
  // The cast drops the fraction: scale 0.6 gives 8 puffs, 1 gives 14 and 3 gives 42.
  s.count = static_cast<int>(14 * scale);
  s.lifetimeMin = seconds * 0.6f;
  s.lifetimeMax = seconds;
  s.speedMin = 0.3f * scale;
  s.speedMax = 1.4f * scale;
  s.spreadDegrees = 80;
  s.sizeStart = 0.8f * scale;
  s.sizeEnd = 2.6f * scale;
  s.colorStart = {0.32f, 0.31f, 0.30f, 0.75f};
  s.colorEnd = {0.45f, 0.44f, 0.43f, 0.0f};
  s.gravity = -0.25f;  // warm smoke rises
  s.drag = 0.6f;
  s.blend = Engine::Render::ParticleBlend::Alpha;
  return s;
}

// Clods and splinters thrown out of the crater, falling back under gravity.
EmitterSettings Debris() {
  EmitterSettings s;
  s.count = 18;
  s.lifetimeMin = 0.8f;
  s.lifetimeMax = 1.4f;
  s.speedMin = 4.0f;
  s.speedMax = 9.0f;
  s.spreadDegrees = 70;
  s.sizeStart = s.sizeEnd = 0.06f;
  s.colorStart = s.colorEnd = {0.22f, 0.18f, 0.14f, 1.0f};
  s.gravity = 9.8f;
  s.blend = Engine::Render::ParticleBlend::Alpha;
  return s;
}

}  // namespace

Engine::Vector3 SeenByWorldCamera(Engine::Vector3 point, const Engine::Render::Camera& weaponCamera,
                                  const Engine::Render::Camera& worldCamera) {
  const Engine::Transform& eye = weaponCamera.transform();
  Engine::Vector3 local = eye.InverseTransformPoint(point);
  // Screen offset goes with x / (depth * tan(fov / 2)), so at equal depth x and y must grow by the
  // ratio of the tangents. With a world view of 60 degrees and a weapon view of 40, the ratio is
  // about 1.59, and a point 0.10 to the right moves to 0.159. Depth stays unscaled.
  const float scale = std::tan(worldCamera.fieldOfView * 0.5f * Engine::Deg2Rad) /
                      std::tan(weaponCamera.fieldOfView * 0.5f * Engine::Deg2Rad);
  local.x *= scale;
  local.y *= scale;
  // The scaled offset is read along the world camera's axes, starting from the weapon camera's
  // position; where both cameras share a position the added term is zero.
  return worldCamera.transform().TransformPoint(local + worldCamera.transform().InverseTransformPoint(eye.Position()));
}

void EmitMuzzleFlash(Engine::Vector3 muzzle, Engine::Vector3 forward) {
  Emit(EmitterSettings::Preset(ParticleEffect::MuzzleFlash), muzzle, forward);
}

void EmitShell(Engine::Vector3 port, Engine::Vector3 right) {
  static const EmitterSettings shell = Shell();
  // For a horizontal unit `right` the sum points 45 degrees upward; it is passed on without being
  // normalised.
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
  // A stretch of 1.8 m gives 4 sparks. One of 10 m would need 20 and is held to 8, so they sit
  // 1.25 m apart; a zero length still gives one.
  const int sparks = std::clamp(static_cast<int>(std::ceil(length / kTracerSpacing)), 1, kTracerSparks);
  int emitted = 0;
  for (int i = 0; i < sparks; ++i) {
    // The half step centres each spark in its share: 4 sparks sit at 0.125, 0.375, 0.625 and
    // 0.875, so stretches that join end to end don't double a spark at the joint.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(sparks);
    emitted += presentation->Particles().Emit(tracer, from + (to - from) * t, to - from);
  }
  return emitted;
}

void ShowExplosion(Engine::Vector3 center, float radius) {
  static const EmitterSettings debris = Debris();
  // The fireball and the smoke grow with the blast, within what still reads on a phone's screen.
  const float scale = std::clamp(radius / kReferenceBlastRadius, 0.6f, 2.0f);
  // A fresh copy of the preset for each blast, so the scaling never accumulates. Radius 8 gives
  // scale 1, while radius 4 would give 0.5 and is raised to 0.6.
  EmitterSettings fire = EmitterSettings::Preset(ParticleEffect::Explosion);
  fire.sizeStart *= scale;
  fire.speedMax *= scale;
  Emit(fire, center, Engine::Vec3::Up);
  Emit(SmokeCloud(scale, kBlastSmokeSeconds), center, Engine::Vec3::Up);
  Emit(debris, center, Engine::Vec3::Up);
  // The sound bypasses Emit, so it doesn't depend on a presentation; without a clip the blast is
  // silent.
  if (auto clip = Engine::Audio::Clips::Get(kExplosionClip)) Engine::AudioSource::PlayClipAtPoint(clip, center);
}

EmitterSettings FlameSettings(float radius) {
  EmitterSettings s;
  // Radius 3 gives 6 flames; the count stays at 2 below radius 1.5 and at 12 from radius 6 up.
  s.count = std::clamp(static_cast<int>(radius * 2.0f), 2, 12);
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 0.8f;
  s.speedMax = 2.0f;
  s.spreadDegrees = 25;
  s.sizeStart = 0.45f;
  s.sizeEnd = 0.1f;
  s.colorStart = {1.0f, 0.55f, 0.12f, 0.95f};
  s.colorEnd = {0.8f, 0.15f, 0.05f, 0.0f};
  s.drag = 0.3f;
  return s;
}

// Radius 3 is scale 1: 14 puffs living 2.4 to 4 seconds. The scale stops growing at radius 9.
EmitterSettings SmokeSettings(float radius) { return SmokeCloud(std::clamp(radius / 3.0f, 0.6f, 3.0f), kSmokeSeconds); }

}  // namespace Weapons
