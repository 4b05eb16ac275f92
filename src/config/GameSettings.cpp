/*
 * Reads the build's settings from JSON and composes the full version name. Apart from Store, which
 * keeps its value, a field missing from the JSON is set to a fixed fallback here, whatever `out`
 * held before. JSON type errors are caught and reported through `error` like the range failures.
 */
#include "config/GameSettings.h"

#include "platform/core/Device.h"
#include "platform/core/Format.h"

namespace Tavrin::Configs {

std::string GameSettings::GameVersion() { return Engine::Device::AppVersion(); }

std::string GameSettings::GetFullVersionName() const {
  // With version 1.2.0, no bundle code and AspHost 1 this gives "1.2.0#0#h:1", since GetBundleCode
  // answers "0" for an empty code.
  return Engine::Format("{0}#{1}#h:{2}", GameVersion(), GetBundleCode(), static_cast<int>(AspHost));
}

bool GameSettings::FromJson(const nlohmann::json& json, GameSettings& out, std::string& error) {
  if (!json.is_object()) {
    error = "the record must be a JSON object";
    return false;
  }
  try {
    if (auto it = json.find("Store"); it != json.end()) {
      const auto store = it->is_string() ? Engine::EnumFromName<::Store>(it->get<std::string>())
                                         : std::optional<::Store>(static_cast<::Store>(it->get<int>()));
      // A store may be given by name or by number. An unknown name leaves the optional empty,
      // while a number is cast as it is, so it needs the second test.
      if (!store || !Engine::IsDefinedEnum(*store)) {
        error = "field 'Store' is no store";
        return false;
      }
      out.Store = *store;
    }
    out.IsTest = json.value("IsTest", false);
    const int host = json.value("AspHost", 1);
    // Tested before the narrowing cast, where 257 would wrap to 1 and pass for a real host.
    if (host < 0 || host > 255) {
      error = "field 'AspHost' must be a byte";
      return false;
    }
    out.AspHost = static_cast<std::uint8_t>(host);
    out.SkipNewsInEditor = json.value("SkipNewsInEditor", false);
    out.SkipInterAdInEditor = json.value("SkipInterAdInEditor", false);
    out.ForceOffline = json.value("ForceOffline", false);
    out.MakeItBannedVersion = json.value("MakeItBannedVersion", false);
    out.DeviceIdInEditor = json.value("DeviceIdInEditor", std::string());
    out.bundleCode_ = json.value("BundleCode", std::string());
    out.buildTime_ = json.value("BuildTime", std::string());
  } catch (const nlohmann::json::exception& e) {
    error = std::string("a field has the wrong type: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace Tavrin::Configs
