#pragma once
// A fresh localization state for one test: everything reset, an in-memory preference store, and a
// settings record whose table is the given CSV text (the fixture's table unless a test sets one).
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "localization/LocalizationSettings.h"
#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

namespace LocalizationTesting {

// Keys for the lookup rules: a full row, rows with empty cells, a short row (no Arabic cell at all)
// and an Arabic text with a tag and a digit.
inline constexpr std::string_view kFixtureTable =
    ",English,Russian,Arabic\n"
    "btn.play,Play,Играть,\u0627\u0644\u0639\u0628\n"
    "ru.empty,Only English,,\u0628\n"
    "all.empty,,,\n"
    "short,Short\n"
    "ar.tagged,Tagged,Тег,\u0628[b]\u0628 \u0663\n"
    "fmt.kills,{0} kills,Убийств: {0},\u0628 {0} \u0628\n";

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest() {
    Engine::ResetRegistry::ResetAll();
    Engine::Resources::SetContentRoot(KORVEX_CONTENT_DIR);
    Engine::PlayerPrefs::Use(std::make_unique<Engine::PreferenceStore>());
    UseTable(kFixtureTable);
  }
  ~LocalizationTest() override { Engine::ResetRegistry::ResetAll(); }

  // Replaces the settings record; the table is built from it on the next access.
  static void UseTable(std::string_view csv, std::string defaultLanguage = "English") {
    Tavrin::Localization::LocalizationSettings settings;
    settings.DefaultLanguage = std::move(defaultLanguage);
    settings.Asset = std::string(csv);
    Tavrin::Localization::LocalizationSettings::Override(std::move(settings));
  }
};

}  // namespace LocalizationTesting
