/*
 * Implements PrefsHandler over the PlayerPrefs store, fitting types the store calls do not take
 * directly into ints and strings: a bool becomes 1 or 0, a 64-bit integer its decimal text.
 */
#include "persistence/PersistentDataHandler.h"

#include <charconv>

#include "platform/core/Format.h"
#include "platform/core/Prefs.h"

namespace Tavrin::DataHandlers {

using Engine::PlayerPrefs;

// Looks the entry up itself, so a missing key or an entry of another kind gives no string and
// stays distinct from a stored empty text.
std::optional<std::string> PrefsHandler::GetString(std::string_view key) {
  const Engine::PrefValue* value = PlayerPrefs::Store().Find(key);
  if (!value || value->kind != Engine::PrefKind::String) return std::nullopt;
  return value->stringValue;
}

void PrefsHandler::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }
float PrefsHandler::GetFloat(std::string_view key) { return PlayerPrefs::GetFloat(key, 0.0f); }
void PrefsHandler::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
std::int32_t PrefsHandler::GetInt(std::string_view key) { return PlayerPrefs::GetInt(key, 0); }
void PrefsHandler::SetInt(std::string_view key, std::int32_t value) { PlayerPrefs::SetInt(key, value); }
// Negative numbers count as false too: 2 gives true, -1 false.
bool PrefsHandler::GetBool(std::string_view key) { return PlayerPrefs::GetInt(key, 0) > 0; }
void PrefsHandler::SetBool(std::string_view key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }
bool PrefsHandler::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }
void PrefsHandler::DeleteKey(std::string_view key) { PlayerPrefs::DeleteKey(key); }
void PrefsHandler::DeleteAll() { PlayerPrefs::DeleteAll(); }

std::int64_t PrefsHandler::GetLong(std::string_view key) {
  const std::string text = PlayerPrefs::GetString(key, "0");
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "42" gives 42, but "42x" or a number beyond 64 bits gives 0.
  return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

void PrefsHandler::SetLong(std::string_view key, std::int64_t value) {
  PlayerPrefs::SetString(key, Engine::ToText(value));
}

}  // namespace Tavrin::DataHandlers
