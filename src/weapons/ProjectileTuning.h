#pragma once
// The tuning of the projectiles' templates, from the asset "Weapons/Projectiles": how long an
// explosion stays and how hard it pushes and shakes, a molotov's fire, a smoke grenade's cloud, the
// marks left behind and how many of each the match's pools keep ready. Read once; a missing or
// broken asset is logged once and the templates play with these defaults.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "match/ShakerPresent.h"

struct ExplosionTuning {
  float DisappearIn = 3.0f;      // seconds; the object goes after half of it
  float explosionForce = 12.0f;  // impulse on a loose body at the centre
  ShakerPresent shake;           // the local player's camera within the radius
  int prewarm = 4;               // pooled explosions of the launcher
};

struct FireTuning {
  float radius = 2.5f;   // metres of the burning patch
  float height = 1.5f;   // metres of its trigger
  float seconds = 8.0f;  // how long it burns
  int Damage = 5;        // per second inside
};

struct SmokeTuning {
  float radius = 3.0f;
  float seconds = 12.0f;
  int TimeToExploit = 2;  // the smoke grenade's fuse, whole seconds
};

struct MarkTuning {
  float radius = 0.05f;  // metres
  float seconds = 6.0f;  // before it goes back to its pool
  int prewarm = 8;
};

struct ProjectileTuning {
  static constexpr std::string_view AssetName = "Weapons/Projectiles";

  ExplosionTuning explosion;
  FireTuning fire;
  SmokeTuning smoke;
  MarkTuning scorch{1.2f, 12.0f, 8};
  MarkTuning bulletHole{0.05f, 6.0f, 64};

  static const ProjectileTuning& Instance();
  static bool FromJson(const nlohmann::json& json, ProjectileTuning& out, std::string& error);
};
