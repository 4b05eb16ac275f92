/*
 * Reads the projectile tuning from its asset and hands out one shared copy. Each ReadFields
 * overload maps one struct's fields and their limits, and the overload for ProjectileTuning
 * reaches the others through its nested sections. Instance loads on first use, falls back to the
 * built-in defaults when loading fails, and keeps whichever result it got in g_tuning.
 */
#include "weapons/ProjectileTuning.h"

#include <memory>

#include "catalogue/ContentReader.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"
#include "weapons/WeaponPresets.h"

using Catalogue::AtLeast;
using Catalogue::Between;
using Catalogue::FieldReader;

namespace {

// Keeps out zero and negative values, which would give a trigger box without volume or an effect
// that ends at once.
const Catalogue::Bounds kPositive{.min = 1e-4};

// Read once per process (and again after a simulated restart).
Engine::StaticState<std::shared_ptr<const ProjectileTuning>> g_tuning("ProjectileTuning");

}  // namespace

void ReadFields(FieldReader& r, ExplosionTuning& out) {
  r.Optional("DisappearIn", out.DisappearIn, AtLeast(0));
  r.Optional("explosionForce", out.explosionForce, AtLeast(0));
  r.Optional("shake", out.shake);
  r.Optional("prewarm", out.prewarm, Between(0, 64));
}

void ReadFields(FieldReader& r, FireTuning& out) {
  r.Optional("radius", out.radius, kPositive);
  r.Optional("height", out.height, kPositive);
  r.Optional("seconds", out.seconds, kPositive);
  r.Optional("Damage", out.Damage, AtLeast(0));
}

void ReadFields(FieldReader& r, SmokeTuning& out) {
  r.Optional("radius", out.radius, kPositive);
  r.Optional("seconds", out.seconds, kPositive);
  r.Optional("TimeToExploit", out.TimeToExploit, Between(0, 30));
}

// Serves both scorch and bulletHole; their different defaults come from the initialisers in
// ProjectileTuning, not from here.
void ReadFields(FieldReader& r, MarkTuning& out) {
  r.Optional("radius", out.radius, kPositive);
  r.Optional("seconds", out.seconds, kPositive);
  r.Optional("prewarm", out.prewarm, Between(0, 512));
}

void ReadFields(FieldReader& r, ProjectileTuning& out) {
  r.Optional("explosion", out.explosion);
  r.Optional("fire", out.fire);
  r.Optional("smoke", out.smoke);
  r.Optional("scorch", out.scorch);
  r.Optional("bulletHole", out.bulletHole);
}

bool ProjectileTuning::FromJson(const nlohmann::json& json, ProjectileTuning& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}

const ProjectileTuning& ProjectileTuning::Instance() {
  // A reference to the stored pointer, not a copy, so the assignments below fill the slot and
  // later calls skip the load.
  std::shared_ptr<const ProjectileTuning>& tuning = *g_tuning;
  if (!tuning) {
    tuning = Engine::Resources::Load<ProjectileTuning>(AssetName);
    if (!tuning) {
      FDebug::LogError("[ProjectileTuning::Instance] {0} is not usable; projectiles play with their defaults", AssetName);
      // The defaults are stored like a loaded asset, so a failed load is neither retried nor
      // logged again on later calls.
      tuning = std::make_shared<const ProjectileTuning>();
    }
  }
  return *tuning;
}
