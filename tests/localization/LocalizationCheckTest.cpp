/*
 * Tests the translation check from its parts up to the whole. CheckTranslations judges a CSV text
 * against the offered languages and a list of used keys, CollectUsedKeys gathers such a list from
 * source and content folders, and CheckShippedLocalization starts from the settings file and the
 * table it names. Problems come back as readable sentences, and an empty result means that the
 * table passes.
 */
#include "localization/LocalizationCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

using namespace Tavrin::Localization;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The languages on offer work both ways: one without a column is a problem, and so is a column
// that is not among them.
const std::string_view kTwo[] = {"English", "Arabic"};

struct CheckCase {
  const char* name;
  std::string csv;
  std::vector<UsedKey> used;
  std::vector<std::string> problems;
};

TEST(LocalizationCheck, FindsWhatTheGameWouldMiss) {
  // The whole list is compared, so a case also proves that nothing else is reported: a missing
  // Arabic column gives one problem, without another for key k. The duplicate count leaves out the
  // first entry, so two lines with key k make 1. A missing key used by two files is reported once,
  // with the first file.
  const CheckCase cases[] = {
      {"sound", ",English,Arabic\nui.kills,{0} kills,\u0628 {0} \u0628", {{"ui.kills", "Hud.cpp"}}, {}},
      {"the table's own checks", ",English,Arabic\nk,a,b\nk,a,b", {}, {"Localization key 'k' has 1 duplicates!"}},
      {"missing column", ",English\nk,a", {}, {"language 'Arabic' has no column"}},
      {"unknown column", ",English,Arabic,Elvish\nk,a,\u0628,c", {}, {"column 'Elvish' is not a language the game offers"}},
      {"empty cell", ",English,Arabic\nk,a,", {}, {"key 'k' has no Arabic translation"}},
      {"short line", ",English,Arabic\nk,a", {}, {"key 'k' has no Arabic translation"}},
      {"dropped placeholder", ",English,Arabic\nk,{0} of {1},\u0628 {0}", {},
       {"key 'k' in Arabic has placeholders {0} instead of {0}, {1}"}},
      {"escaped braces are not placeholders", ",English,Arabic\nk,{{0}} and {1},\u0628 {1}", {}, {}},
      // Brackets pair up before they are mirrored, so punctuation next to a placeholder leaves it whole.
      {"placeholder next to punctuation", ",English,Arabic\nk,{0}.,\u0628 {0}.", {}, {}},
      // Veh (U+06A4) is no letter of the shaper's table: it stays as written and joins nothing,
      // where the letters around it should join it.
      {"letter the shaper does not know", ",English,Arabic\nk,a,\u0628\u06A4\u0628", {},
       {"key 'k' in Arabic is drawn unlike the reference shaping (line 1, character 1 from the left: U+0628 where "
        "the reference has U+FE90): the shaper cannot draw this text, so reword it"}},
      // A digit of a placeholder that does not follow its brace turns Arabic-Indic: the index or
      // the format no longer reads as written.
      {"two-digit index changed by shaping", ",English,Arabic\nk,{10} {0},\u0628 {10} {0} \u0628", {},
       {"key 'k' in Arabic loses a placeholder when shaped: give it one digit and no format"}},
      {"format digits changed by shaping", ",English,Arabic\nk,{0:D2},\u0628 {0:D2} \u0628", {},
       {"key 'k' in Arabic loses a placeholder when shaped: give it one digit and no format"}},
      {"used key missing", ",English,Arabic\nk,a,\u0628", {{"ui.gone", "Menu.cpp"}, {"ui.gone", "Other.cpp"}},
       {"key 'ui.gone' used by Menu.cpp is not in the table"}},
  };
  for (const CheckCase& k : cases) {
    // English is the language whose placeholders the others must match: {0} of {1} in English asks
    // for both in Arabic.
    EXPECT_EQ(CheckTranslations(k.csv, "English", kTwo, k.used), k.problems) << k.name;
  }
}

TEST(LocalizationCheck, CollectsKeysFromCodeAndContent) {
  Testing::TempDir root;
  Testing::WriteFile(root / "src/menus/Menu.cpp",
                     "auto a = LocalizationController::Get(\"Plain_Key\");\n"
                     "auto b = Get(\"ui.menu.play\", 3);  // \"not.a.key\"\n"
                     "auto c = \"ui.\";  auto d = \"notifications.morning.title\";\n");
  Testing::WriteFile(root / "src/menus/Notes.txt", "\"ui.ignored\"");
  Testing::WriteFile(root / "content/Maps/Dunes.json", R"({"name": "Dunes", "label": "ui.map.dunes"})");
  // Only the number of weapons matters, as the entries are empty: three of them give Weapon_0 to
  // Weapon_2.
  Testing::WriteFile(root / "content/WeaponData.json", R"({"allWeapons": [{}, {}, {}]})");
  Testing::WriteFile(root / "content/Broken.json", R"({"ui.half": )");

  std::vector<std::string> keys;
  // Plain_Key counts because it is passed to Get, while the notifications key is found as a bare
  // string. The prefix "ui." alone is no key, the .txt file is not read, and the broken JSON adds
  // nothing without stopping the rest. Armor, Coins, Grenade, MGL, Weapon and WeaponPart stand in
  // none of these files, so the collector adds them itself.
  for (const UsedKey& used : CollectUsedKeys(root / "src", root / "content")) keys.push_back(used.key);
  // The order of collection is left open, but a key listed twice would still fail. Sorting goes by
  // character code, which puts WeaponPart before Weapon_0.
  std::sort(keys.begin(), keys.end());
  EXPECT_THAT(keys, ElementsAre("Armor", "Coins", "Dunes", "Grenade", "MGL", "Plain_Key", "Weapon", "WeaponPart",
                                "Weapon_0", "Weapon_1", "Weapon_2", "notifications.morning.title", "ui.map.dunes",
                                "ui.menu.play"));
}

TEST(LocalizationCheck, ShippedTableServesTheGame) {
  const std::filesystem::path content = KORVEX_CONTENT_DIR;
  // The sources are looked for beside the content folder, so KORVEX_CONTENT_DIR must not end in a
  // slash: parent_path would then give the content folder itself.
  EXPECT_THAT(CheckShippedLocalization(content.parent_path() / "src", content), IsEmpty());
}

TEST(LocalizationCheck, MissingSettingsAreReported) {
  Testing::TempDir empty;
  // Unreadable settings end the check at once, as they name the table to load. With them in place,
  // the second call gets as far as the missing Nope.csv.
  EXPECT_THAT(CheckShippedLocalization(empty / "src", empty.Path()),
              ElementsAre("LocalizationSettings.json cannot be read"));
  Testing::WriteFile(empty / "LocalizationSettings.json", R"({"DefaultLanguage": "English", "Asset": "Nope"})");
  EXPECT_THAT(CheckShippedLocalization(empty / "src", empty.Path()), ElementsAre("Nope.csv cannot be read"));
}

}  // namespace
