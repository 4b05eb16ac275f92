#include "localization/LocalizationTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "LocalizationFixture.h"
#include "platform/core/Log.h"

namespace {

using Tavrin::Localization::RunLocCommand;
using LocalizationTesting::LocalizationTest;

struct ToolCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::string out;
  std::string errStart;  // the start of what goes to the error stream
};

TEST_F(LocalizationTest, LocCommand) {
  const ToolCase cases[] = {
      {"default language", {"btn.play"}, 0, "Play\n", ""},
      {"chosen language", {"btn.play", "--lang", "Russian"}, 0, "Играть\n", ""},
      // The default language fills in, as in the game, but the gap is reported.
      {"fallback shows text and fails", {"ru.empty", "--lang", "Russian"}, 1, "Only English\n", ""},
      {"shaped Arabic", {"--lang", "Arabic", "ar.tagged"}, 0, "\u06F3 \uFE90\uFE91\n", ""},
      {"unknown key", {"no.key"}, 1, "no.key\n", ""},
      // As a stored language outside the table in the game: the default language's text, reported.
      {"unknown language", {"btn.play", "--lang", "Elvish"}, 1, "Play\n",
       "korvex-tool loc: no language 'Elvish' in the table (English, Russian, Arabic); the game shows"},
      {"no key", {}, 2, "", "korvex-tool loc: give one key"},
      {"two keys", {"a", "b"}, 2, "", "korvex-tool loc: give one key"},
      {"arabic text", {"--arabic", "\u0644\u0627 5"}, 0, "\u06F5 \uFEFB\n", ""},
      {"arabic with extra words", {"--arabic", "x", "y"}, 2, "", "korvex-tool loc: --arabic takes one text"},
  };
  for (const ToolCase& k : cases) {
    Engine::ResetRegistry::ResetAll();
    UseTable(LocalizationTesting::kFixtureTable);
    std::ostringstream out, err;
    Engine::LogCapture quiet;
    EXPECT_EQ(RunLocCommand(k.args, out, err), k.exitCode) << k.name;
    EXPECT_EQ(out.str(), k.out) << k.name;
    EXPECT_TRUE(err.str().starts_with(k.errStart)) << k.name << ": " << err.str();
    if (k.errStart.empty()) {
      EXPECT_EQ(err.str(), "") << k.name;
    }
  }
}

}  // namespace
