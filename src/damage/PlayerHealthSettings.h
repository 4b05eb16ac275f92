#pragma once
// The tuning of the player's health (asset "Player/PlayerHealth"): how much it has, how it comes
// back, how falls hurt and how the red overlay and the damage direction fade.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct FallDamageCurve {
  float safeSpeed = 12.0f;       // m/s of landing speed that never hurts
  float damagePerSpeed = 6.0f;   // points per m/s above the safe speed
  // Whole points for a landing at `speed` m/s (0 up to the safe speed; rounded to nearest).
  int DamageFor(float speed) const;
};

class PlayerHealthSettings {
 public:
  static constexpr std::string_view AssetName = "Player/PlayerHealth";

  float maxHealth = 100.0f;
  float StartRegenerateIn = 5.0f;       // seconds after the last hit before health comes back
  float regenerationPerSecond = 10.0f;  // points per second while regenerating
  FallDamageCurve fallDamage;
  float damageOverlayFadePerSecond = 1.0f;  // overlay strength lost per second
  float damageIndicatorSeconds = 1.5f;      // how long the direction of a hit is shown
  std::vector<std::string> HitsSound{"hit_flesh"};        // clip names of hits
  std::vector<std::string> InjuredSounds{"hurt_1", "hurt_2"};  // of falls and burns

  // The shipped settings, or defaults (logged once) when the asset is missing or broken.
  static const PlayerHealthSettings& Instance();
  static void Override(PlayerHealthSettings settings);
  static bool FromJson(const nlohmann::json& json, PlayerHealthSettings& out, std::string& error);
};
