#pragma once
// The localization settings record, read once from the content asset "LocalizationSettings":
//   { "DefaultLanguage": "English", "Asset": "Localization/Languages",
//     "_tableId": "…", "_sheetId": "…", "_assetFolder": "…" }
// "Asset" names the CSV text of the translation table (a ".csv" resource); the record holds that
// text. The three underscore fields only describe where the table is imported from.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/Singletons.h"

namespace Tavrin::Localization {

class LocalizationSettings : public DesignPatterns::Singletons::SingletonScriptableObject<LocalizationSettings> {
 public:
  static constexpr std::string_view SingletonName = "LocalizationSettings";
  static constexpr std::string_view AssetName = "LocalizationSettings";

  // A language name as spelled in the table's header. A blank record (no asset) answers English.
  std::string DefaultLanguage = "English";
  // The CSV text of the table, without a byte-order mark.
  std::string Asset;
  std::string AssetPath;  // the resource name the text was read from

  std::string _tableId;
  std::string _sheetId;
  std::string _assetFolder;

  // Fails (with `error`) when a field has the wrong type, the default language is empty, or the
  // table text cannot be read.
  static bool FromJson(const nlohmann::json& json, LocalizationSettings& out, std::string& error);
};

}  // namespace Tavrin::Localization
