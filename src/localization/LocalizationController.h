#pragma once
// Every text the player reads, looked up by key in the translation table for the current language,
// falling back to the default language, and shaped for display when the language is Arabic.
// Main thread only. Failures never reach the caller: they are logged, and the key is shown.
#include <string>
#include <string_view>
#include <vector>

#include "localization/LocalizationTable.h"
#include "persistence/ReactiveParameter.h"
#include "platform/core/Format.h"

namespace Tavrin::Localization {

class LocalizationController {
 public:
  // The current language name. Its default (and first value) is the settings' default language;
  // setting it notifies every view at once, in subscription order.
  static DesignPatterns::ReactiveParameter<std::string>& Language();

  // The translation of `key` for the current language (see the class comment). An empty key gives
  // "", a key without a usable translation gives the key itself.
  static std::string Get(std::string_view key);
  // The translation used as a composite format ("{0} kills"), filled with `args`.
  template <class A, class... Rest>
  static std::string Get(std::string_view key, const A& first, const Rest&... rest) {
    return Engine::Format(Get(key), first, rest...);
  }

  // The table's language columns in order, and the table itself. Reading either while no table was
  // taken builds one from the settings' asset (and logs its errors again if it fails again).
  // The references stay valid until the next successful Update.
  static const std::vector<std::string>& KnownLanguages();
  static const KeysValuesMap& KeysValues();

  // Rebuilds the table from the settings' asset, or from `csvText`. A text that fails its checks
  // is not taken: the errors are logged and the table in use (if any) stays.
  static void Update();
  static void Update(std::string_view csvText);
};

}  // namespace Tavrin::Localization
