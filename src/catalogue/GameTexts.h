#pragma once
// Texts of the game that are not translated: the first names bots are given. Asset "GameTexts".
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameTexts {
 public:
  static constexpr std::string_view AssetName = "GameTexts";

  std::vector<std::string> RandomNames;  // first names drawn for bots

  // Loaded on first use; a missing or broken asset is logged and leaves no names (the next access
  // does not try again).
  static const GameTexts& Instance();
  static void Override(GameTexts texts);

  static bool FromJson(const nlohmann::json& json, GameTexts& out, std::string& error);
};
