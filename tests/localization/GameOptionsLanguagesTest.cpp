/*
 * Checks which language the game starts in and what that choice leaves in the preferences.
 * LoadStoreLanguages depends on the stored key, the device locale and the columns of the table, so
 * a case puts these in place before the call, then compares the controller's language and the
 * stored value. SaveLanguage is tested in the other direction, from the controller to the
 * preferences.
 */
#include "localization/GameOptionsLanguages.h"

#include <gtest/gtest.h>

#include <optional>

#include "LocalizationFixture.h"
#include "localization/LocalizationController.h"
#include "platform/core/Device.h"

namespace {

using Source::Scripts::Settings::GameOptionsLanguages;
using Tavrin::Localization::LocalizationController;
using LocalizationTesting::LocalizationTest;

struct StartCase {
  const char* name;
  std::string table;
  std::optional<Engine::PrefValue> stored;
  std::string deviceLocale;
  std::string language;                // afterwards
  // No value here means that the start writes nothing: the key must be absent if nothing was
  // stored before, or else still hold the earlier value.
  std::optional<std::string> storedAfter;  // the "language" key afterwards
};

const std::string kThreeLanguages(LocalizationTesting::kFixtureTable);
const std::string kEnglishGerman = ",English,German\nbtn.play,Play,Spielen\n";

TEST_F(LocalizationTest, StartupLanguageChoice) {
  // A stored string comes first, then the device language if the table has its column, then
  // English. Falling back is not saved: de_AT stores German, while pl_PL gives English and leaves
  // the key absent, so a later start looks at the device again.
  const StartCase cases[] = {
      {"stored choice wins", kThreeLanguages, Engine::PrefValue::String("Arabic"), "ru_RU.UTF-8", "Arabic", "Arabic"},
      {"stored choice is taken as it is", kThreeLanguages, Engine::PrefValue::String("Klingon"), "ru_RU", "Klingon",
       "Klingon"},
      {"device language", kThreeLanguages, std::nullopt, "ru_RU.UTF-8", "Russian", "Russian"},
      {"Ukrainian reads as Russian", kThreeLanguages, std::nullopt, "uk_UA.UTF-8", "Russian", "Russian"},
      {"Belarusian reads as Russian", kThreeLanguages, std::nullopt, "be_BY", "Russian", "Russian"},
      {"Ukrainian without a Russian column", kEnglishGerman, std::nullopt, "uk_UA", "English", std::nullopt},
      {"device language not in the table", kThreeLanguages, std::nullopt, "pl_PL", "English", std::nullopt},
      {"device language in the table", kEnglishGerman, std::nullopt, "de_AT", "German", "German"},
      {"device default language is stored too", kThreeLanguages, std::nullopt, "en_GB", "English", "English"},
      // A value of another kind under the key changes nothing (and stays as it was).
      {"stored number", kThreeLanguages, Engine::PrefValue::Int(2), "ru_RU", "English", std::nullopt},
  };
  for (const StartCase& k : cases) {
    Engine::ResetRegistry::ResetAll();
    // The store has to be new for each case and in place before Set below. The Arabic left by the
    // first case would otherwise count as the stored choice in the next ones.
    Engine::PlayerPrefs::Use(std::make_unique<Engine::PreferenceStore>());
    UseTable(k.table);
    Engine::DeviceConfig device;
    device.localeOverride = k.deviceLocale;
    Engine::Device::Configure(device);
    if (k.stored) Engine::PlayerPrefs::Store().Set(GameOptionsLanguages::LanguageKey, *k.stored);

    GameOptionsLanguages::LoadStoreLanguages();

    EXPECT_EQ(LocalizationController::Language().Value(), k.language) << k.name;
    const Engine::PrefValue* after = Engine::PlayerPrefs::Store().Find(GameOptionsLanguages::LanguageKey);
    if (k.storedAfter) {
      ASSERT_NE(after, nullptr) << k.name;
      EXPECT_EQ(*after, Engine::PrefValue::String(*k.storedAfter)) << k.name;
    } else if (k.stored) {
      EXPECT_EQ(*after, *k.stored) << k.name;
    } else {
      EXPECT_EQ(after, nullptr) << k.name;
    }
  }
}

TEST_F(LocalizationTest, SaveLanguageStoresTheCurrentOne) {
  LocalizationController::Language().SetValue("Russian");
  GameOptionsLanguages::SaveLanguage();
  // The key is spelled out, so a change to the text behind LanguageKey, which would orphan choices
  // already stored, fails here.
  EXPECT_EQ(Engine::PlayerPrefs::GetString("language"), "Russian");
}

}  // namespace
