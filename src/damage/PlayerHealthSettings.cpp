/*
 * Reads the health asset field by field with range checks, turns landing speed into damage, and
 * holds the shared settings that Instance returns and Override replaces.
 */
#include "damage/PlayerHealthSettings.h"

#include <cmath>

#include "catalogue/ContentReader.h"
#include "catalogue/LoadOnce.h"

using Catalogue::AtLeast;

void ReadFields(Catalogue::FieldReader& r, FallDamageCurve& out) {
  r.Required("safeSpeed", out.safeSpeed, AtLeast(0));
  r.Required("damagePerSpeed", out.damagePerSpeed, AtLeast(0));
}

void ReadFields(Catalogue::FieldReader& r, PlayerHealthSettings& out) {
  r.Required("maxHealth", out.maxHealth, Catalogue::Between(1, 100000));
  r.Required("StartRegenerateIn", out.StartRegenerateIn, AtLeast(0));
  r.Required("regenerationPerSecond", out.regenerationPerSecond, AtLeast(0));
  r.Required("fallDamage", out.fallDamage);
  r.Required("damageOverlayFadePerSecond", out.damageOverlayFadePerSecond, AtLeast(0));
  r.Required("damageIndicatorSeconds", out.damageIndicatorSeconds, AtLeast(0));
  r.Optional("HitsSound", out.HitsSound);
  r.Optional("InjuredSounds", out.InjuredSounds);
}

int FallDamageCurve::DamageFor(float speed) const {
  // The negated comparison also catches a NaN speed, which gives 0 instead of reaching the
  // rounding.
  if (!(speed > safeSpeed)) return 0;
  // With the default curve, a landing at 15.1 m/s is 3.1 above the safe 12; times 6 that is 18.6,
  // so 19 points.
  return static_cast<int>(std::lround((speed - safeSpeed) * damagePerSpeed));
}

namespace {
Catalogue::LoadOnce<PlayerHealthSettings> g_settings("PlayerHealthSettings");
}

const PlayerHealthSettings& PlayerHealthSettings::Instance() { return g_settings.Get(); }

void PlayerHealthSettings::Override(PlayerHealthSettings settings) { g_settings.Override(std::move(settings)); }

bool PlayerHealthSettings::FromJson(const nlohmann::json& json, PlayerHealthSettings& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
