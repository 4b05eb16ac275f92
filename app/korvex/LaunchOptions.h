#pragma once
// The command line of the game.
#include <optional>
#include <string>
#include <vector>

#include "game/GameApp.h"

struct LaunchOptions {
  Korvex::LaunchSettings settings;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  bool help = false;
  std::string scene;       // walk through this map instead of starting the game
  std::string screenshot;  // write the last frame here (with --frames)
};

// Parses argv (without the program name). On a mistake returns nullopt and sets `error`.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);
const char* LaunchUsage();
