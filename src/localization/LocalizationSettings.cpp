/*
 * Fills the settings record from its JSON and loads the table text it points to. FromJson reads
 * the fields first, because the resource can be looked up only once its name is known. Fields read
 * before a failure stay written in the record.
 */
#include "localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>

#include "localization/LocalizationTable.h"
#include "platform/core/Resources.h"

namespace Tavrin::Localization {
namespace {

// An absent field counts as success and leaves the member as it was, so DefaultLanguage keeps
// "English".
bool ReadString(const nlohmann::json& json, const char* field, std::string& out, std::string& error) {
  const auto it = json.find(field);
  if (it == json.end()) return true;
  if (!it->is_string()) {
    error = std::string("field '") + field + "' must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

bool LocalizationSettings::FromJson(const nlohmann::json& json, LocalizationSettings& out, std::string& error) {
  if (!json.is_object()) {
    error = "the record must be an object";
    return false;
  }
  if (!ReadString(json, "DefaultLanguage", out.DefaultLanguage, error) ||
      !ReadString(json, "Asset", out.AssetPath, error) || !ReadString(json, "_tableId", out._tableId, error) ||
      !ReadString(json, "_sheetId", out._sheetId, error) ||
      !ReadString(json, "_assetFolder", out._assetFolder, error)) {
    return false;
  }
  if (out.DefaultLanguage.empty()) {
    error = "field 'DefaultLanguage' must name a language";
    return false;
  }
  // Also catches a record without the field, since the path starts out empty.
  if (out.AssetPath.empty()) {
    error = "field 'Asset' must name the table's CSV resource";
    return false;
  }
  const std::string* text = Engine::Resources::LoadText(out.AssetPath, ".csv");
  if (text == nullptr) {
    error = "the table '" + out.AssetPath + ".csv' cannot be read";
    return false;
  }
  // Copied into a string, so the record owns its text.
  out.Asset = std::string(WithoutByteOrderMark(*text));
  return true;
}

}  // namespace Tavrin::Localization
