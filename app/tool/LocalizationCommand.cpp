// korvex-tool loc (what the game shows for a key) and the localization content check.
#include <iostream>

#include "ToolCommand.h"
#include "localization/LocalizationCheck.h"
#include "localizationviews/GlyphCoverageCheck.h"
#include "localization/LocalizationTool.h"
#include "platform/core/Resources.h"

KORVEX_TOOL_COMMAND(loc, "loc KEY [--lang NAME] | loc --arabic TEXT", "show a translation as the game draws it") {
  return Tavrin::Localization::RunLocCommand(args, std::cout, std::cerr);
}

// The code's keys are read from the source tree next to the content folder when there is one.
KORVEX_CONTENT_CHECK(localization) {
  const auto& content = Engine::Resources::ContentRoot();
  return Tavrin::Localization::CheckShippedLocalization(content.parent_path() / "src", content);
}

// Every character the table and the Arabic shaper can put on screen has a glyph in the UI's fonts.
KORVEX_CONTENT_CHECK(glyphs) {
  const auto& content = Engine::Resources::ContentRoot();
  const std::string* table = Engine::Resources::LoadText("Localization/Languages", ".csv");
  if (table == nullptr) return {"Localization/Languages.csv cannot be read"};
  return Tavrin::Localization::CheckGlyphCoverage(*table, content / "Fonts.json", content);
}
