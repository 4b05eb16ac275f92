#pragma once
// What the weapons show and which layers their rays see. Effects go to the game's particles when
// a presentation runs (headless runs simulate them too) and are skipped where none exists.
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"

#include "platform/render/Particles.h"

namespace Engine::Render {
class Camera;
}

namespace Weapons {

namespace L = Engine::Physics::Layer;
// The local player's aim ray and bullets see the world and the bots, never the player's own body
// or first-person weapon.
inline constexpr std::uint32_t kAimMask =
    ~((1u << L::IgnoreRaycast) | (1u << L::Player) | (1u << L::TransparentFX) | (1u << L::Weapon));
inline constexpr std::uint32_t kBulletMask = kAimMask;
// What blocks an explosion: the static world.
inline constexpr std::uint32_t kObstacleMask = 1u << L::Default;

// Where the world camera shows, at the same depth, what the weapon camera shows at `point`. The
// weapon model is drawn with its own field of view; effects emitted at its muzzle or ejection port
// are drawn with the world's, so they are moved here to appear where the model's parts are.
Engine::Vector3 SeenByWorldCamera(Engine::Vector3 point, const Engine::Render::Camera& weaponCamera,
                                  const Engine::Render::Camera& worldCamera);

void EmitMuzzleFlash(Engine::Vector3 muzzle, Engine::Vector3 forward);
void EmitShell(Engine::Vector3 port, Engine::Vector3 right);
// The surface hit by a bullet, chosen by the tag of what was hit ("Metal", "Wood", "Water" …).
void EmitImpact(std::string_view tag, Engine::Vector3 point, Engine::Vector3 normal);
void EmitBlood(Engine::Vector3 point, Engine::Vector3 normal);
// A burst of `radius` units: the flash and fireball, a rising smoke cloud, debris thrown out and
// falling, and the blast's sound at the centre.
void ShowExplosion(Engine::Vector3 center, float radius);
// The flames of a burning zone of `radius` metres and the cloud of a smoke grenade, emitted
// continuously by an EffectEmitter.
Engine::Render::EmitterSettings FlameSettings(float radius);
Engine::Render::EmitterSettings SmokeSettings(float radius);

// A tracer's glow along the stretch a bullet flew this frame: short-lived sparks about every
// kTracerSpacing metres, at most kTracerSparks of them. The number emitted.
inline constexpr float kTracerSpacing = 0.5f;
inline constexpr int kTracerSparks = 8;
int EmitTracer(Engine::Vector3 from, Engine::Vector3 to);

}  // namespace Weapons
