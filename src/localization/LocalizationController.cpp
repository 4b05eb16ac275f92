/*
 * Answers text lookups from one language value and one table, both kept in g_state and made on
 * first use. Get() reaches the table through KeysValues() and Table(), which runs Update() when
 * none is held, then tries the row in the current language and after that in the default one.
 * Building is left to BuildTable; this code decides whether the result replaces the table in use.
 */
#include "localization/LocalizationController.h"

#include <optional>

#include "localization/ArabicFixer.h"
#include "localization/LocalizationSettings.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"

namespace Tavrin::Localization {
namespace {

// An empty member has not been made yet: Language() fills the first, a successful Update() the
// second.
struct ControllerState {
  std::optional<DesignPatterns::ReactiveParameter<std::string>> language;
  std::optional<LocalizationTable> table;
};

Engine::StaticState<ControllerState> g_state("LocalizationController");

const LocalizationTable* Table() {
  ControllerState& state = g_state.Get();
  // Update() writes into the same state object, so the next line sees the new table, or still none
  // if the build failed.
  if (!state.table) LocalizationController::Update();
  return state.table ? &*state.table : nullptr;
}

// The non-empty translation of `key` in `language`, or null after logging why there is none.
const std::string* Translation(const Translations& row, std::string_view key, std::string_view language) {
  const auto it = row.find(language);
  if (it == row.end()) {
    FDebug::LogError("Localization key '" + std::string(key) + "' translation for language '" +
                     std::string(language) + "' not found!");
    return nullptr;
  }
  if (it->second.empty()) {
    FDebug::LogError("Localization key '" + std::string(key) + "' translation for language '" +
                     std::string(language) + "' is empty!");
    return nullptr;
  }
  return &it->second;
}

}  // namespace

DesignPatterns::ReactiveParameter<std::string>& LocalizationController::Language() {
  ControllerState& state = g_state.Get();
  if (!state.language) state.language.emplace(LocalizationSettings::Instance().DefaultLanguage);
  return *state.language;
}

std::string LocalizationController::Get(std::string_view key) {
  if (key.empty()) {
    FDebug::LogError("Localization key is empty!");
    return {};
  }
  const KeysValuesMap& table = KeysValues();
  const auto row = table.find(key);
  if (row == table.end()) {
    FDebug::LogError("Localization key '" + std::string(key) + "' not found!");
    return std::string(key);
  }
  const auto& language = Language();
  const std::string* text = Translation(row->second, key, language.Value());
  if (text == nullptr) text = Translation(row->second, key, language.DefaultValue());
  if (text == nullptr) {
    FDebug::LogError("Localization key '" + std::string(key) + "' translation not found!");
    return std::string(key);
  }
  // The chosen language decides, not the one the text came from, so a default text standing in for
  // a missing Arabic one passes through Fix() as well.
  if (language.Value() == "Arabic") return ArabicFixer::Fix(*text);
  return *text;
}

const std::vector<std::string>& LocalizationController::KnownLanguages() {
  // Static, because the caller gets a reference that must outlive this call even without a table.
  static const std::vector<std::string> kNone;
  const LocalizationTable* table = Table();
  return table ? table->knownLanguages : kNone;
}

const KeysValuesMap& LocalizationController::KeysValues() {
  static const KeysValuesMap kNone;
  const LocalizationTable* table = Table();
  return table ? table->keysValues : kNone;
}

void LocalizationController::Update() { Update(LocalizationSettings::Instance().Asset); }

void LocalizationController::Update(std::string_view csvText) {
  TableBuild build = BuildTable(csvText);
  for (const std::string& error : build.errors) FDebug::LogError(error);
  // A failed build leaves its table empty; without this test it would wipe the one in use.
  if (build.table) g_state.Get().table = std::move(build.table);
}

}  // namespace Tavrin::Localization
