#pragma once
// The language part of the player's options: choosing the interface language at start and storing
// the choice. GameOptions forwards its LoadStoreLanguages() and SaveLanguage() here.
#include <string_view>

namespace Source::Scripts::Settings {

class GameOptionsLanguages {
 public:
  // The preference key of the chosen language (a string).
  static constexpr std::string_view LanguageKey = "language";

  // A stored choice wins. Without one the device's interface language is taken (Ukrainian and
  // Belarusian as Russian) when the table has that language, and stored; otherwise the default
  // language stays and nothing is stored.
  static void LoadStoreLanguages();
  // Writes the current language under LanguageKey (not flushed).
  static void SaveLanguage();
};

}  // namespace Source::Scripts::Settings
