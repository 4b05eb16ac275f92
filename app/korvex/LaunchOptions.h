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
  bool realtime = false;          // headless frames keep the pace of real time
  double framesPerSecond = 60.0;  // the frame-rate cap of paced runs; 0: none
  std::string scene;       // walk through this map instead of starting the game (as the map spells it)
  std::string screenshot;  // write the last frame here (with --frames)
  std::string gallery;     // write every menu window as a PNG into this folder, then stop
  std::string language;    // the gallery's one language (empty: every language)
  int windowWidth = 1280;  // the window's size in screen points
  int windowHeight = 720;
  bool missionGiven = false;
};

// Parses argv (without the program name). On a mistake returns nullopt and sets `error`.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);
const char* LaunchUsage();
