#pragma once
// The player's aim assistance: each frame it turns the look input a little toward one visible
// enemy. It picks the enemy whose body rectangle lies under the crosshair (else the nearest one
// within the tweak circle), keeps it for at least TIME_TO_SWAP_TARGET against competitors, and
// returns a (pitch, yaw) correction: strongest on and around the target (sticking), weaker when the
// crosshair is only near it (tweak), and, when the player already steers, weaker the more the
// steering points along the target.
//
// Targets are the enemies of the local player that carry a living TargetableObject, chosen by the
// cheap tests first (distance, view cone, the screen zone) and by one ray only for those that pass.
// The lists are kept between frames, so a frame allocates nothing once the crowd has been seen.
#include <vector>

#include "autoaim/AimView.h"
#include "autoaim/AutoaimTools.h"
#include "config/ConfigWebData.h"
#include "match/KorvexPlayer.h"
#include "platform/core/Math.h"

// What one frame of the assist needs besides the targets.
struct AimFrame {
  AimView view;
  bool weaponReady = false;  // no targets are collected until the weapons are ready
  float weaponRange = 0;     // the drawn weapon's range, world units
  float deltaTime = 0;       // seconds
};

class PlayerAutoAim {
 public:
  static constexpr float TIME_TO_SWAP_TARGET = 0.5f;
  // Nobody farther than this is ever a target, whatever the weapon's range.
  static constexpr float kMaxTargetDistance = 300.0f;
  // The crosshair must lie in a square this many times the target's larger screen size.
  static constexpr float kVisibleZoneCoef = 15.0f;
  // The crosshair on or around the target: this many times the target's larger screen size.
  static constexpr float kStickingZoneCoef = 1.5f;
  // The tweak circle's radius is TweakZoneWidth eighths of the display width.
  static constexpr float kTweakZoneUnit = 0.125f;
  // Look inputs shorter than this count as holding still.
  static constexpr float kStillInput = 0.1f;
  static constexpr float kOutputScale = 25.0f;

  explicit PlayerAutoAim(Tavrin::Configs::AutoAimSettings settings = {}) : settings_(settings) {}

  // The correction (pitch, yaw, 0) for this frame's look input (pitch input, yaw input). The look
  // applies it as pitch − x, yaw + y.
  Engine::Vector3 CalculateAutoAim(Engine::Vector2 inputDir, const AimFrame& frame);
  // This frame's visible targets into `list` (cleared first).
  void GetVisibleTargets(std::vector<RectPriority>& list, const AimFrame& frame);
  void UpdateCurrentTarget(const RectPriority& target);

  const RectPriority& CurrentTarget() const { return _currentTarget; }
  const Tavrin::Configs::AutoAimSettings& Settings() const { return settings_; }

 private:
  // The visible ones among `enemies_` into `list`; forgets the enemies.
  void SelectVisible(std::vector<RectPriority>& list, const AimFrame& frame);
  // Strength and direction toward the adopted target.
  Engine::Vector3 Pull(Engine::Vector2 inputDir, const RectPriority& target, bool tweak, const AimFrame& frame) const;

  Tavrin::Configs::AutoAimSettings settings_;
  std::vector<RectPriority> _availableTargets;
  std::vector<RectPriority> tweakTargets_;
  std::vector<KorvexPlayerPtr> enemies_;
  float _followingTargetTime = 0;
  RectPriority _currentTarget;
};
