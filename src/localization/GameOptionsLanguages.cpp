/*
 * Settles the interface language through the controller's shared Language() value. A stored
 * preference is applied as it is, without a look at the table; the device's language has to match
 * a column name exactly.
 */
#include "localization/GameOptionsLanguages.h"

#include <algorithm>
#include <string>

#include "localization/LocalizationController.h"
#include "platform/core/Device.h"
#include "platform/core/Prefs.h"

namespace Source::Scripts::Settings {

using Tavrin::Localization::LocalizationController;

void GameOptionsLanguages::LoadStoreLanguages() {
  auto& language = LocalizationController::Language();
  if (Engine::PlayerPrefs::HasKey(LanguageKey)) {
    // A value stored as another kind reads as the current language, so it changes nothing.
    language.SetValue(Engine::PlayerPrefs::GetString(LanguageKey, language.Value()));
    return;
  }
  std::string device = Engine::Device::SystemLanguage();
  if (device == "Ukrainian" || device == "Belarusian") device = "Russian";
  const auto& known = LocalizationController::KnownLanguages();
  // Leaving here stores no preference, so the device's language is tried again at the next start.
  if (std::find(known.begin(), known.end(), device) == known.end()) return;
  language.SetValue(device);
  // SaveLanguage() reads the value back from the controller, so it has to follow SetValue().
  SaveLanguage();
}

void GameOptionsLanguages::SaveLanguage() {
  Engine::PlayerPrefs::SetString(LanguageKey, LocalizationController::Language().Value());
}

}  // namespace Source::Scripts::Settings
