/*
 * Offers the server's operations as static methods grouped by game, news and catalog. Each returns
 * a shared ResponseHandler that completes later with a typed record or a failure; a completed
 * result can still carry a server error, so check its error code too.
 */
#pragma once
// The operations of the game server the client offers.
#include <cstdint>
#include <string>
#include <vector>

#include "server/BaseServerApi.h"

namespace Dal::Api {

using Core::ResponseHandler;
using namespace Orvane::Core;

// These methods keep no state of their own; EnterGame reads the device id from Settings, which
// must be set beforehand.
class GameApi {
 public:
  static ResponseHandler<GameInfoResponse>::Ptr GetGameBaseInfo();
  // The news-kit number of this installation.
  static ResponseHandler<AloneValueResponse<std::int64_t>>::Ptr EnterGame();
  static ResponseHandler<ListItemResponse<Orvane::News::GameInfo>>::Ptr GetGamesInfo(const std::vector<std::int16_t>& games);
  static ResponseHandler<ListItemResponse<Orvane::News::GameBaseInfo>>::Ptr GetGamesShortInfo();
  static ResponseHandler<ListItemResponse<std::int16_t>>::Ptr GetGames();
  static ResponseHandler<GameSettingResponse>::Ptr GetSetting();
};

// Fetches news by id, one at a time or several in one request.
class NewsApi {
 public:
  static ResponseHandler<NewsResponse>::Ptr GetNews(std::int16_t newsId);
  static ResponseHandler<ListItemResponse<Orvane::News::NewsInfo>>::Ptr GetNewsAll(const std::vector<std::int16_t>& news);
};

// The first four methods fetch the whole dictionary or its hash; GetAloneCatalog fetches one
// catalog by name.
class CatalogApi {
 public:
  static ResponseHandler<Orvane::Catalogs::CatalogResponse>::Ptr GetDictonaryCatalogs();
  static ResponseHandler<Orvane::Catalogs::CatalogJsonResponse>::Ptr GetJsonCatalogs();
  static ResponseHandler<Orvane::Catalogs::CatalogJsonResponseZIP>::Ptr GetJsonCatalogsZip();
  static ResponseHandler<AloneValueResponse<std::string>>::Ptr GetJsonCatalogsHash();
  // Defined in the header because the caller chooses T, which must be a type that ReadValue can
  // read. Params keeps its default NoParams, so the name is the only field set here.
  template <class T>
  static typename ResponseHandler<ListItemResponse<T>>::Ptr GetAloneCatalog(const std::string& name) {
    SimpleRequest request(RoutePath::CatalogAlone);
    request.CustomValues = FormValues{{"nameCatalog", name}};
    return Core::BaseServerApi::CallServerAsync<SimpleRequest, ListItemResponse<T>>(request);
  }
};

// "3,7" from {3, 7}.
std::string JoinIds(const std::vector<std::int16_t>& ids);

}  // namespace Dal::Api
