/*
 * Connects DataStorage to the PlayerPrefs preference store through PrefsDataHandler, whose methods
 * forward one call each. The Save methods here only set values; Flush is what saves the store, and
 * DataStorage::Save calls it after every write.
 */
#include "persistence/DataStorage.h"

#include "platform/core/Prefs.h"
#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::DataStorage {

using Engine::PlayerPrefs;

namespace {
Engine::StaticState<DataStorage> g_storage("DataStorage");
}

DataStorage& DataStorage::Instance() { return *g_storage; }

void PrefsDataHandler::SaveInt(std::string_view key, std::int32_t value) { PlayerPrefs::SetInt(key, value); }
void PrefsDataHandler::SaveFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
void PrefsDataHandler::SaveString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }
bool PrefsDataHandler::Flush() { return PlayerPrefs::Save(); }
bool PrefsDataHandler::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
std::int32_t PrefsDataHandler::GetInt(std::string_view key, std::int32_t defaultValue) {
  return PlayerPrefs::GetInt(key, defaultValue);
}
// An absent key reads as 0, just like a stored 0; HasKey tells them apart. The same holds for
// GetString and empty text.
float PrefsDataHandler::GetFloat(std::string_view key) { return PlayerPrefs::GetFloat(key, 0.0f); }
std::string PrefsDataHandler::GetString(std::string_view key) { return PlayerPrefs::GetString(key, ""); }
void PrefsDataHandler::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }

}  // namespace Source::Scripts::DataStorage
