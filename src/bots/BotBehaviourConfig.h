#pragma once
// The senses and the burst rhythm of a bot template, read from the asset
// "ScriptableObjects/AI/BotBehaviourConfig". Shared by every bot built from the template.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Source::Scripts::AI {

struct BotBehaviourConfig {
  static constexpr const char* kResourcePath = "ScriptableObjects/AI/BotBehaviourConfig";

  float LookRange = 30.0f;           // metres a bot sees
  float LookAngle = 120.0f;          // degrees, the full width of the view cone (0..360)
  float ListenRange = 25.0f;         // metres a shot is heard
  float ForgetTargetTime = 5.0f;     // seconds without sight before a target is dropped (> 0)
  float ShotsSeriesInterval = 0.5f;  // seconds of pause after a burst
  int ShotsSeriesSize = 3;           // shots in a burst beyond the first (a burst is this + 1)

  // Fills `out` from the asset's JSON; false with `error` naming the field that is wrong.
  static bool FromJson(const nlohmann::json& json, BotBehaviourConfig& out, std::string& error);
  // The shipped config, or the defaults above (logged once) when the asset is missing or bad.
  static BotBehaviourConfig Shipped();
};

}  // namespace Source::Scripts::AI
