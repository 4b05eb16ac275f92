#pragma once
// Requests to the game server: a route, custom form fields (kept in insertion order) and the
// standard fields the request carries.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Enums.h"

namespace Orvane::Core {

using FormValues = std::vector<std::pair<std::string, std::string>>;

struct MyRequest {
  std::string ActionPath;
  std::optional<FormValues> CustomValues;
  Param Params = NoParams;
  virtual ~MyRequest() = default;
  // The request's own JSON form (sent as "data" when the Data flag is set); no members here.
  virtual nlohmann::json ToJson() const { return nlohmann::json::object(); }
};

struct SimpleRequest : MyRequest {
  explicit SimpleRequest(std::string route) { ActionPath = std::move(route); }
};

}  // namespace Orvane::Core

namespace Dal {

// Form field names.
namespace ParamNamesWeb {
inline constexpr const char* CapToken = "token";
inline constexpr const char* CapNewsKit = "newsKit";
inline constexpr const char* CapGame = "game";
inline constexpr const char* CapStoreId = "store";
inline constexpr const char* CapItemId = "itemId";
inline constexpr const char* CapData = "data";
inline constexpr const char* CapLang = "lang";
}  // namespace ParamNamesWeb

namespace RoutePath {
inline constexpr const char* PREFIX = "api/";
inline constexpr const char* Time = "api/Time";
inline constexpr const char* TimeDB = "api/Time/DB";
inline constexpr const char* CatalogsDictonary = "api/Catalogs/Dictonary";
inline constexpr const char* CatalogsDictonaryZip = "api/Catalogs/Dictonary/Zip";
inline constexpr const char* CatalogsDictonaryZipHash = "api/Catalogs/Dictonary/Zip/Hash";
inline constexpr const char* CatalogAlone = "api/manage/catalog/alone";
namespace Game {
inline constexpr const char* ShortInfo = "api/Game/Get/ShortInfo";
inline constexpr const char* Info = "api/Game/Get/Info";
inline constexpr const char* Enter = "api/Game/Enter";
inline constexpr const char* UserGames = "api/Game/Get/User";
inline constexpr const char* Settings = "api/Game/Get/Setting";
inline constexpr const char* BaseInfo = "api/Game/Get/BaseInfo";
}  // namespace Game
namespace News {
inline constexpr const char* Info = "api/News/Get/Alone";
inline constexpr const char* InfoAll = "api/News/Get/All";
}  // namespace News
}  // namespace RoutePath

}  // namespace Dal
