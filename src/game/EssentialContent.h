#pragma once
// The assets without which the game cannot start or show its menu. They are checked before the
// save or a window is opened, so a wrong content folder is one clear message and a refusal to
// start instead of a menu without text.
#include <filesystem>
#include <string>
#include <vector>

namespace Korvex {

// What is missing or unusable under `contentRoot`, one line per asset naming its file and the
// reason; empty when the game can start. Leaves `contentRoot` as the resource root.
std::vector<std::string> CheckEssentialContent(const std::filesystem::path& contentRoot);

}  // namespace Korvex
