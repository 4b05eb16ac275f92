#pragma once
// The tuning of the player's movement and view (asset "Player/PlayerMovement"): speeds, jump,
// capsule heights, eye heights, head bob, weapon sway and the look's limits and smoothing.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct HeadBobSettings {
  float amplitude = 0.04f;     // metres up and down at walking speed
  float stepLength = 1.6f;     // metres walked per bob cycle (two steps)
  float runMultiplier = 1.5f;  // amplitude while running
};

struct WeaponSwaySettings {
  float amount = 0.02f;       // metres of offset per degree of look this frame
  float maxOffset = 0.06f;    // metres
  float smoothing = 8.0f;     // 1/s, how fast the weapon catches up
};

struct LookSettings {
  float verticalLimit = 85.0f;  // degrees up and down
  float smoothing = 0.0f;       // 1/s; 0 turns the view at once
};

class MovementSettings {
 public:
  static constexpr std::string_view AssetName = "Player/PlayerMovement";

  float walkSpeed = 4.0f;    // m/s
  float runSpeed = 7.0f;     // m/s
  float crouchSpeed = 2.0f;  // m/s
  float jumpHeight = 1.1f;   // metres
  float gravity = 20.0f;     // m/s²
  float airControl = 0.3f;   // 0..1
  float standHeight = 1.8f;  // capsule, metres
  float crouchHeight = 1.2f;
  float eyeHeight = 1.6f;        // metres above the feet
  float crouchEyeHeight = 1.05f;
  float eyeHeightSpeed = 8.0f;   // 1/s, how fast the eyes follow a crouch
  HeadBobSettings headBob;
  WeaponSwaySettings sway;
  LookSettings look;

  static const MovementSettings& Instance();
  static void Override(MovementSettings settings);
  static bool FromJson(const nlohmann::json& json, MovementSettings& out, std::string& error);
};
