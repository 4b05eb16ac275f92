#pragma once
// Launch settings for a headless game in a test: the given data folder, the shipped content, a
// fixed seed and no log file.
#include <cstdint>
#include <filesystem>

#include "game/GameApp.h"

namespace Korvex {

inline LaunchSettings TestLaunchSettings(const std::filesystem::path& dataDir, std::uint64_t seed) {
  LaunchSettings settings;
  settings.dataDir = dataDir;
  settings.contentDir = KORVEX_CONTENT_DIR;
  settings.seed = seed;
  settings.logToFile = false;
  return settings;
}

}  // namespace Korvex
