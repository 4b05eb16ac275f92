#pragma once
// A minimal blast for the player's grenades until the full projectile and explosion system of the
// bots' side takes over: every damageable body within the radius that the static world does not
// hide takes the damage once (its own hit box applies its multipliers), loose bodies are pushed,
// and the flash is shown. The thrower's own body is never hurt.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "weapons/BulletData.h"

namespace Weapons {

struct Blast {
  Engine::Vector3 center{0.0f};
  float radius = 8;
  float damage = 0;
  float force = 0;  // push on loose bodies at the centre
};

// Returns how many bodies were damaged. `shot` names the dealer and weapon; `thrower` is skipped.
int Explode(const Blast& blast, const BulletData& shot, const Engine::GameObject* thrower);

}  // namespace Weapons
