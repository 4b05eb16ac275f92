#pragma once
// korvex --gallery DIR [--lang NAME]: every window of the menu in turn, over the main menu of a
// sample player, one PNG per window named after it (DIR/<window>.png for one language, else
// DIR/<language>/<window>.png for each), and the layout check: every text fits its box, clear of its
// neighbours, and nothing leaves its window.
#include <filesystem>
#include <string>

#include "DesktopFrontend.h"
#include "game/GameApp.h"

// Returns the program's exit code: 0 when every picture was written and the layout check found nothing.
int RunGallery(Korvex::GameApp& app, DesktopFrontend& frontend, const std::filesystem::path& folder,
               const std::string& language);
