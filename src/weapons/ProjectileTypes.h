#pragma once
// What a thrown projectile does when it bursts, what an explosion is, and how a burning zone hurts.

// Grenade: its explosion deals damage; Molotov: its explosion template is a burning zone; Smoke:
// its explosion template is only a cloud.
enum class ProjectileType : int { Grenade = 0, Molotov = 1, Smoke = 2 };
// Kept on the explosion for content; no rule reads it.
enum class ExplosionType : int { Normal = 0, Shake = 1 };
// Repeting: burns every second while inside; OneTime: one hit on entry.
enum class AreaType : int { Repeting = 0, OneTime = 1 };
