#pragma once
// The check that the UI's fonts can draw every shipped text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin::Localization {

// Every character the game can draw from the table (each translation as shown, Arabic after the
// fixing) and every form the Arabic shaper can produce with vowel marks hidden must have a glyph
// in the font chain `fontChain` (the UI's fallback list, relative paths from `contentRoot`); a font
// file of the chain that is damaged is a problem too.
std::vector<std::string> CheckGlyphCoverage(std::string_view csvText, const std::filesystem::path& fontChain,
                                            const std::filesystem::path& contentRoot);

}  // namespace Tavrin::Localization
