#pragma once
// Builds a character's body from its layout: an object "Body" with one child per bone, each a
// box collider with a kinematic rigid body on `layer` joined to its parent bone, and a
// HumanoidBody that names the bones. The bones are siblings (not nested), so each limb of the
// ragdoll moves by its own body only. Visuals are the caller's to add.
#include <optional>
#include <vector>

#include "damage/CharacterBodyLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
}

Engine::GameObject& BuildCharacterBody(Engine::Transform& parent, const CharacterBodyLayout& layout, int layer);

// How a dead body starts to fall.
struct RagdollRelease {
  static constexpr float kBlastForce = 875.0f;  // N, on every limb of a body killed by a blast
  static constexpr float kBlastRadius = 7.0f;   // m

  std::optional<Engine::Vector3> velocity;  // the living body's velocity, handed to every limb
  std::optional<Engine::Vector3> blastAt;   // the centre of the blast that killed it
};

// Lets a built body fall as a ragdoll: every bone's body moves to the layer "Ragdoll" (it hits the
// world but no longer the living), turns dynamic under gravity, and takes the release's velocity
// and blast.
void ReleaseRagdoll(const std::vector<Engine::Ref<Engine::Rigidbody>>& bodies, const RagdollRelease& release);

// Ends a ragdoll's simulation where it lies: the bones' joints go and every bone's rigid body is
// switched off, so its collider stays in the world as a still, static body (queries and other falling
// bodies still meet it) that costs the solver nothing.
void FreezeRagdoll(const std::vector<Engine::Ref<Engine::Rigidbody>>& bodies);

// Stands a body built by BuildCharacterBody up again after its fall, as the build left it: every
// bone back at its place in `layout` on `layer`, its rigid body on, kinematic and still, its joint
// on. The body is then the living character's again (a dead bot's object respawning).
void RestoreLivingBody(Engine::GameObject& body, const CharacterBodyLayout& layout, int layer);
