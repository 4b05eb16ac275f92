// The shipped Arabic translations draw exactly as they did before the shaper's joining and line
// order were rebuilt on the bidi algorithm. data/ArabicColumn.json holds, for every key, what
// `korvex-tool loc KEY --lang Arabic` printed then; a key added or reworded later gets its line from
// the same command, once `korvex-tool check` accepts the cell.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "localization/ArabicFixer.h"
#include "localization/LocalizationTable.h"
#include "platform/core/ResetRegistry.h"

namespace {

using namespace Tavrin::Localization;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ArabicColumn, ShippedCellsDrawAsPinned) {
  Engine::ResetRegistry::ResetAll();  // the game's shaper settings
  const nlohmann::json pinned =
      nlohmann::json::parse(ReadFile(KORVEX_LOCALIZATION_TEST_DATA "/ArabicColumn.json"), nullptr, false);
  ASSERT_TRUE(pinned.is_object());
  const std::string csv = ReadFile(KORVEX_CONTENT_DIR "/Localization/Languages.csv");
  const TableBuild build = BuildTable(WithoutByteOrderMark(csv));
  ASSERT_TRUE(build.table);

  std::map<std::string, std::string> drawn;
  for (const auto& [key, translations] : build.table->keysValues) {
    if (const auto arabic = translations.find("Arabic"); arabic != translations.end()) {
      drawn.emplace(key, ArabicFixer::Fix(arabic->second));
    }
  }
  EXPECT_EQ(drawn.size(), pinned.size());
  for (const auto& [key, expected] : pinned.items()) {
    const auto found = drawn.find(key);
    if (found == drawn.end()) {
      ADD_FAILURE() << "key '" << key << "' is pinned but has no Arabic cell";
      continue;
    }
    EXPECT_EQ(found->second, expected.get<std::string>()) << key;
  }
}

}  // namespace
