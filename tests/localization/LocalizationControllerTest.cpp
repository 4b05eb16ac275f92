/*
 * Checks how localized text gets from a CSV table to the caller: the table is read from the
 * settings record, looked up by key and language, and formatted or shaped before it is returned.
 * Tests reach the controller through static calls, so its table and language are shared state that
 * the fixture resets around a test. A test sets a table, sets the language, then compares the
 * returned text and the captured log lines. The record has to be in place before the first access,
 * since that access builds the table. Later tests swap the table at run time or load settings from
 * a content folder.
 */
#include "localization/LocalizationController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

using namespace Tavrin::Localization;
using LocalizationTesting::kFixtureTable;
using LocalizationTesting::LocalizationTest;
using ::testing::ElementsAre;

// Keeps the logged order, so comparing the result with an expected list checks the sequence of
// errors as well as their text.
std::vector<std::string> ErrorLines(const Engine::LogCapture& capture) {
  std::vector<std::string> lines;
  for (const Engine::LogLine& line : capture.Lines()) {
    if (line.level == Engine::LogLevel::Error) lines.push_back(line.text);
  }
  return lines;
}

// Takes lines of any level. Compared by count with the expected errors, it shows that a lookup
// logged no warning or information line beside them.
std::vector<std::string> AllLines(const Engine::LogCapture& capture) {
  std::vector<std::string> lines;
  for (const Engine::LogLine& line : capture.Lines()) lines.push_back(line.text);
  return lines;
}

// The first header cell stands above the key column and is empty; it does not count as a language.
// The text has no closing line break, and its last row is still read.
TEST_F(LocalizationTest, HeaderAndRowsMakeTheTable) {
  UseTable(",English,Russian\nbtn.play,Play,Играть");
  EXPECT_THAT(LocalizationController::KnownLanguages(), ElementsAre("English", "Russian"));
  const KeysValuesMap& table = LocalizationController::KeysValues();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table.at("btn.play"), (Translations{{"English", "Play"}, {"Russian", "Играть"}}));
}

// The fixture installs a fresh preference store, so no stored choice hides the default that comes
// from the settings record.
TEST_F(LocalizationTest, LanguageStartsAtTheSettingsDefault) {
  UseTable(kFixtureTable, "Russian");
  EXPECT_EQ(LocalizationController::Language().Value(), "Russian");
  EXPECT_EQ(LocalizationController::Language().DefaultValue(), "Russian");
  EXPECT_EQ(LocalizationController::Get("btn.play"), "Играть");
}

// One lookup: the language to set, the key to ask for, the text that must come back, and the exact
// errors in the order they are logged.
struct LookupCase {
  const char* name;
  std::string language;
  std::string key;
  std::string expected;
  std::vector<std::string> errors;
};

// A lookup tries the current language, then the default one, then answers the key itself, logging
// an error for each step that fails. For 'all.empty' in Russian the Russian cell is empty, the
// English cell is empty, and the key comes back after three errors. An empty cell and an absent
// column give different messages: the row 'short' ends after English, so its Russian text is "not
// found" rather than "empty".
TEST_F(LocalizationTest, LookupFallsBackAndLogs) {
  const LookupCase cases[] = {
      {"current language", "Russian", "btn.play", "Играть", {}},
      {"empty key", "Russian", "", "", {"Localization key is empty!"}},
      {"unknown key", "Russian", "no.such.key", "no.such.key", {"Localization key 'no.such.key' not found!"}},
      {"keys are case-sensitive", "English", "BTN.PLAY", "BTN.PLAY", {"Localization key 'BTN.PLAY' not found!"}},
      {"empty cell falls back", "Russian", "ru.empty", "Only English",
       {"Localization key 'ru.empty' translation for language 'Russian' is empty!"}},
      {"unknown language falls back", "Klingon", "btn.play", "Play",
       {"Localization key 'btn.play' translation for language 'Klingon' not found!"}},
      {"short line has no column", "Russian", "short", "Short",
       {"Localization key 'short' translation for language 'Russian' not found!"}},
      {"nothing anywhere", "Russian", "all.empty", "all.empty",
       {"Localization key 'all.empty' translation for language 'Russian' is empty!",
        "Localization key 'all.empty' translation for language 'English' is empty!",
        "Localization key 'all.empty' translation not found!"}},
      // The default language is tried again even when it is the current one.
      {"default language twice", "English", "all.empty", "all.empty",
       {"Localization key 'all.empty' translation for language 'English' is empty!",
        "Localization key 'all.empty' translation for language 'English' is empty!",
        "Localization key 'all.empty' translation not found!"}},
  };
  LocalizationController::KeysValues();  // built before the captures
  for (const LookupCase& k : cases) {
    // The language is set before the capture starts, so the capture holds what Get logs and
    // nothing from the change itself.
    LocalizationController::Language().SetValue(k.language);
    Engine::LogCapture capture;
    EXPECT_EQ(LocalizationController::Get(k.key), k.expected) << k.name;
    EXPECT_EQ(ErrorLines(capture), k.errors) << k.name;
    // Together with the comparison above, equal counts mean that no line of another level was
    // logged.
    EXPECT_EQ(AllLines(capture).size(), k.errors.size()) << k.name << ": every line is an error";
  }
}

TEST_F(LocalizationTest, ArabicIsFixedForDisplay) {
  // The added row has text in the English column and empty Russian and Arabic cells, so an Arabic
  // lookup falls back to English. Its word is U+062F U+0628 U+062A. The first letter does not join
  // the next, so the second takes its initial form U+FE91 and the last its final form U+FE96, and
  // the result is written in reverse for display.
  UseTable(std::string(kFixtureTable) + "from.default,\u062F\u0628\u062A,,\n");
  LocalizationController::Language().SetValue("Arabic");
  // The tag goes, the letters join, and the digit U+0663 ends as U+06F3.
  EXPECT_EQ(LocalizationController::Get("ar.tagged"), "\u06F3 \uFE90\uFE91");
  // Text from the default language is fixed too: an Arabic word in the English column is shaped.
  EXPECT_EQ(LocalizationController::Get("from.default"), "\uFE96\uFE91\u062F");
  EXPECT_EQ(LocalizationController::Get("short"), "Short") << "a Latin line keeps its order";
  // A key with no translation comes back as it is.
  EXPECT_EQ(LocalizationController::Get("all.empty"), "all.empty");
}

// The arguments after the key replace numbered placeholders in the translation, so each language
// can put {0} where its sentence needs it: before the noun in English, at the end in Russian.
TEST_F(LocalizationTest, FormatFillsTheTranslation) {
  EXPECT_EQ(LocalizationController::Get("fmt.kills", 3), "3 kills");
  LocalizationController::Language().SetValue("Russian");
  EXPECT_EQ(LocalizationController::Get("fmt.kills", 12), "Убийств: 12");
  // Under Arabic the placeholder survives the shaping and is filled afterwards.
  LocalizationController::Language().SetValue("Arabic");
  // The 7 stays an ASCII digit because it goes in after shaping. The two letters stand alone
  // between spaces, so they keep their basic code points.
  EXPECT_EQ(LocalizationController::Get("fmt.kills", 7), "\u0628 7 \u0628");
}

// The callbacks write to the local vector by reference. The two handles are declared after it, so
// they are destroyed before it.
TEST_F(LocalizationTest, LanguageChangesNotifyInSubscriptionOrder) {
  std::vector<std::string> seen;
  auto first = LocalizationController::Language().Changed.Subscribe([&](const std::string& l) { seen.push_back("1:" + l); });
  auto second = LocalizationController::Language().Changed.Subscribe([&](const std::string& l) { seen.push_back("2:" + l); });
  LocalizationController::Language().SetValue("Russian");
  LocalizationController::Language().SetValue("Russian");  // unchanged: no notice
  EXPECT_THAT(seen, ElementsAre("1:Russian", "2:Russian"));
}

// The table text is a std::string and not a C string because one case holds a NUL byte.
struct BadTableCase {
  const char* name;
  std::string csv;
  std::vector<std::string> errors;
};

// A table with one fault is refused whole, and its sound rows are dropped with it. Duplicates are
// counted beyond the first use: English stands three times in one header, which reads as 2
// duplicates, and Russian twice, which reads as 1.
TEST_F(LocalizationTest, TableThatFailsItsChecksIsNotTaken) {
  // The NUL case passes its length, 14, because a string built from the bare literal would end at
  // the NUL. In the UTF-8 case 0xC3 opens a two-byte sequence and 0x28 cannot continue it.
  const BadTableCase cases[] = {
      {"empty language", ",English,,Russian\nk,a,b,c", {"Localization language has empty value!"}},
      {"duplicate languages", ",English,Russian,English,Russian,English\nk,a,b,c,d,e",
       {"Localization language 'English' has 2 duplicates!", "Localization language 'Russian' has 1 duplicates!"}},
      {"empty key", ",English\nk,a\n,b", {"Localization key has empty value!"}},
      {"duplicate key", ",English\nbtn.play,a\nother,b\nbtn.play,c", {"Localization key 'btn.play' has 1 duplicates!"}},
      // Languages are checked first; a table failing there is not checked for keys.
      {"languages before keys", ",English,English\nk,a,b\nk,a,b", {"Localization language 'English' has 1 duplicates!"}},
      {"bytes that are not UTF-8", ",English\nk,a\nbad,\xC3\x28", {"Localization table has bytes that are not UTF-8 on line 3!"}},
      {"NUL byte", std::string(",English\nk,a\0b", 14), {"Localization table has a NUL byte on line 2!"}},
  };
  for (const BadTableCase& k : cases) {
    // The reset has to come before UseTable, because it also drops the settings record that
    // UseTable installs.
    Engine::ResetRegistry::ResetAll();
    UseTable(k.csv);
    {
      // The inner scope ends this capture before the next one starts, so the errors of the two
      // accesses are compared separately.
      Engine::LogCapture capture;
      EXPECT_TRUE(LocalizationController::KnownLanguages().empty()) << k.name;
      EXPECT_EQ(ErrorLines(capture), k.errors) << k.name;
    }
    // No table: every access tries (and fails) again, and lookups answer the key.
    Engine::LogCapture capture;
    EXPECT_EQ(LocalizationController::Get("btn.play"), "btn.play") << k.name;
    // Get tries to build the table again, so the table's own errors are repeated ahead of the
    // lookup's error.
    std::vector<std::string> expected = k.errors;
    expected.push_back("Localization key 'btn.play' not found!");
    EXPECT_EQ(ErrorLines(capture), expected) << k.name;
  }
}

// Update with text swaps the table if the new text passes the checks, and otherwise keeps the one
// in use. Update without text returns to the settings record, so the Arabic column, absent from
// the pushed table, is back at the end.
TEST_F(LocalizationTest, UpdateReplacesTheTableOnlyWithASoundOne) {
  EXPECT_EQ(LocalizationController::Get("btn.play"), "Play");
  LocalizationController::Update(",English\nbtn.play,Start\nnew.key,New");
  EXPECT_EQ(LocalizationController::Get("btn.play"), "Start");
  EXPECT_EQ(LocalizationController::Get("new.key"), "New");
  {
    Engine::LogCapture capture;
    LocalizationController::Update(",English\nbtn.play,a\nbtn.play,b");
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Localization key 'btn.play' has 1 duplicates!"));
  }
  EXPECT_EQ(LocalizationController::Get("btn.play"), "Start");  // the sound table stays
  LocalizationController::Update();  // back to the settings' asset
  EXPECT_EQ(LocalizationController::Get("btn.play"), "Play");
  EXPECT_THAT(LocalizationController::KnownLanguages(), ElementsAre("English", "Russian", "Arabic"));
}

// The line " , " would give an empty key, which refuses a whole table, so it has to be skipped
// before keys are checked. The count of 2 also proves that the update was taken, as the fixture's
// table has 6 rows.
TEST_F(LocalizationTest, BlankLinesAndLineEndingsAreHarmless) {
  LocalizationController::Update(",English\r\nbtn.play,Play\r\n\r\n , \r\nother,Other\r\n");
  EXPECT_EQ(LocalizationController::KeysValues().size(), 2u);
  EXPECT_EQ(LocalizationController::Get("other"), "Other");
}

// Here the table comes from a file: Asset names it without the .csv ending, relative to the
// content root. If the mark stayed, the first header cell would hold it instead of being empty.
TEST_F(LocalizationTest, SettingsAssetLosesItsByteOrderMark) {
  Testing::TempDir content;
  Testing::WriteFile(content / "LocalizationSettings.json",
                     R"({"DefaultLanguage": "Russian", "Asset": "Tables/Mine", "_assetFolder": "Tables"})");
  Testing::WriteFile(content / "Tables/Mine.csv", "\xEF\xBB\xBF,English,Russian\nbtn.play,Play,Играть\n");
  Engine::ResetRegistry::ResetAll();  // drops the fixture's record
  // The root still names this folder after the test has deleted it; the next fixture's constructor
  // sets the root anew.
  Engine::Resources::SetContentRoot(content.Path());
  EXPECT_EQ(LocalizationSettings::Instance()._assetFolder, "Tables");
  EXPECT_EQ(LocalizationController::Language().Value(), "Russian");
  EXPECT_THAT(LocalizationController::KnownLanguages(), ElementsAre("English", "Russian"));
  EXPECT_EQ(LocalizationController::Get("btn.play"), "Играть");
}

// With no record to read, the language is English and a lookup answers its key. The logged lines
// are captured but not compared.
TEST_F(LocalizationTest, MissingSettingsLeaveEnglishAndKeys) {
  Testing::TempDir empty;
  Engine::ResetRegistry::ResetAll();
  Engine::Resources::SetContentRoot(empty.Path());
  Engine::LogCapture quiet;
  EXPECT_EQ(LocalizationController::Language().Value(), "English");
  EXPECT_EQ(LocalizationController::Get("btn.play"), "btn.play");
}

TEST_F(LocalizationTest, ShippedSettingsReadTheShippedTable) {
  LocalizationSettings settings;
  std::string error;
  // Reads the JSON directly, because the fixture has put its own settings record in place of the
  // shipped one.
  const nlohmann::json* json = Engine::Resources::LoadJson("LocalizationSettings");
  ASSERT_NE(json, nullptr);
  ASSERT_TRUE(LocalizationSettings::FromJson(*json, settings, error)) << error;
  EXPECT_EQ(settings.DefaultLanguage, "English");
  EXPECT_FALSE(settings.Asset.starts_with("\xEF\xBB\xBF"));
  // After FromJson, Asset holds the table's text and no longer its path, so it can be given to
  // BuildTable as it is.
  const TableBuild build = BuildTable(settings.Asset);
  EXPECT_TRUE(build.errors.empty());
  ASSERT_TRUE(build.table.has_value());
  EXPECT_THAT(build.table->knownLanguages,
              ElementsAre("English", "Russian", "German", "Spanish", "Korean", "French", "Portuguese", "Japanese",
                          "Italian", "Chinese", "Thai", "Arabic"));
}

// Each record breaks one rule and must give that rule's exact message. The last one is well formed
// but names a table that does not exist, so reading the record includes reading its table.
TEST_F(LocalizationTest, SettingsRecordRejectsBadFields) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "the record must be an object"},
      {R"({"DefaultLanguage": 3, "Asset": "Localization/Languages"})", "field 'DefaultLanguage' must be a string"},
      {R"({"DefaultLanguage": "", "Asset": "Localization/Languages"})", "field 'DefaultLanguage' must name a language"},
      {R"({"DefaultLanguage": "English"})", "field 'Asset' must name the table's CSV resource"},
      {R"({"DefaultLanguage": "English", "Asset": "Localization/Missing"})",
       "the table 'Localization/Missing.csv' cannot be read"},
  };
  for (const auto& [text, message] : cases) {
    LocalizationSettings settings;
    std::string error;
    Engine::LogCapture quiet;
    EXPECT_FALSE(LocalizationSettings::FromJson(nlohmann::json::parse(text), settings, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

}  // namespace
