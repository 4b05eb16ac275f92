#pragma once
// What the player's HUD shows, as values: armour, health, the time-to-kill text, the respawn
// countdown, the red damage overlay and the direction of the last hit. The game writes them; the
// HUD view reads them when it draws (headless runs have no view and lose nothing).
#include <string>

class zn_PlayerUI {
 public:
  struct Armor {
    bool shown = false;
    int points = 0;
    float fill = 0.0f;  // 0..1
  };
  struct DamageDirection {
    float degrees = 0.0f;  // where the hit came from, clockwise from straight ahead
    float alpha = 0.0f;    // 0 hides the indicator
  };

  void SetArmor(bool shown, int points, float fill) { armor_ = {shown, points, fill}; }
  void SetHealth(float health, float maxHealth) {
    health_ = health;
    maxHealth_ = maxHealth;
  }
  void SetTTKText(float seconds);
  // Seconds until the player comes back; a negative value hides the countdown.
  void SetRespawnCountdown(float seconds) { respawnIn_ = seconds; }
  void SetDamageOverlay(float alpha) { damageOverlay_ = alpha; }
  void SetDamageDirection(float degrees, float alpha) { damageDirection_ = {degrees, alpha}; }

  const Armor& ArmorState() const { return armor_; }
  float Health() const { return health_; }
  float MaxHealth() const { return maxHealth_; }
  const std::string& TTKText() const { return ttkText_; }
  float RespawnIn() const { return respawnIn_; }
  bool RespawnShown() const { return respawnIn_ >= 0.0f; }
  float DamageOverlay() const { return damageOverlay_; }
  const DamageDirection& DamageDirectionState() const { return damageDirection_; }

 private:
  Armor armor_;
  float health_ = 0.0f;
  float maxHealth_ = 0.0f;
  std::string ttkText_;
  float respawnIn_ = -1.0f;
  float damageOverlay_ = 0.0f;
  DamageDirection damageDirection_;
};
