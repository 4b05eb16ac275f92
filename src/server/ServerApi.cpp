/*
 * Turns each server operation into a route, a set of standard-field flags and optional form
 * fields, and hands them to BaseServerApi. Nearly all methods go through the local Call helper and
 * differ only in those three things and in the record type that the answer is read into. They
 * return a pending ResponseHandler at once, so callers subscribe to it or wait for it. EnterGame
 * can also fail before anything is sent, and reports that through the same kind of handler.
 */
#include "server/ServerApi.h"

namespace Dal::Api {
namespace {

// TResponse cannot be deduced and is named by each caller. CustomValues stays unset when there are
// no custom fields, rather than holding an empty list.
template <class TResponse>
typename ResponseHandler<TResponse>::Ptr Call(const char* route, Param flags, FormValues custom = {}) {
  SimpleRequest request(route);
  request.Params = flags;
  if (!custom.empty()) request.CustomValues = std::move(custom);
  return Core::BaseServerApi::CallServerAsync<SimpleRequest, TResponse>(request);
}

}  // namespace

// Keeps order and duplicates. The comma goes before each id but the first, so {12, 5, 12} gives
// "12,5,12" and an empty list gives an empty text.
std::string JoinIds(const std::vector<std::int16_t>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(ids[i]);
  }
  return out;
}

ResponseHandler<GameInfoResponse>::Ptr GameApi::GetGameBaseInfo() {
  return Call<GameInfoResponse>(RoutePath::Game::BaseInfo, Param::Store | Param::Game);
}

ResponseHandler<AloneValueResponse<std::int64_t>>::Ptr GameApi::EnterGame() {
  FormValues custom;
  try {
    // Settings::DeviceId() throws while no id is set. Catching that here keeps the method's
    // contract that failures arrive through the handler.
    custom.emplace_back("uid", Settings::DeviceId());
  } catch (const DalError& e) {
    auto failed = ResponseHandler<AloneValueResponse<std::int64_t>>::Create();
    // The handler is complete before the caller gets it, so a callback added afterwards is not
    // called; this failure is seen through IsComplete(), Exception() or WaitUntilComplete().
    failed->SetException(e.what());
    return failed;
  }
  return Call<AloneValueResponse<std::int64_t>>(RoutePath::Game::Enter, Param::Store | Param::Game, std::move(custom));
}

// An empty list still sends the "games" field, with an empty text.
ResponseHandler<ListItemResponse<Orvane::News::GameInfo>>::Ptr GameApi::GetGamesInfo(const std::vector<std::int16_t>& games) {
  return Call<ListItemResponse<Orvane::News::GameInfo>>(RoutePath::Game::Info, Param::Language | Param::Store | Param::Game,
                                                        {{"games", JoinIds(games)}});
}

ResponseHandler<ListItemResponse<Orvane::News::GameBaseInfo>>::Ptr GameApi::GetGamesShortInfo() {
  return Call<ListItemResponse<Orvane::News::GameBaseInfo>>(RoutePath::Game::ShortInfo, Param::Store | Param::Game);
}

// The one call here that carries the NewsKit flag, and it leaves out Game. Each returned number
// must fit 16 bits or the whole answer is unreadable.
ResponseHandler<ListItemResponse<std::int16_t>>::Ptr GameApi::GetGames() {
  return Call<ListItemResponse<std::int16_t>>(RoutePath::Game::UserGames, Param::NewsKit | Param::Store);
}

ResponseHandler<GameSettingResponse>::Ptr GameApi::GetSetting() {
  return Call<GameSettingResponse>(RoutePath::Game::Settings, Param::Store | Param::Game);
}

ResponseHandler<NewsResponse>::Ptr NewsApi::GetNews(std::int16_t newsId) {
  return Call<NewsResponse>(RoutePath::News::Info, Param::Language | Param::Game, {{"newsId", std::to_string(newsId)}});
}

// The form field is "news" with a joined list, where GetNews uses "newsId" with a single number.
ResponseHandler<ListItemResponse<Orvane::News::NewsInfo>>::Ptr NewsApi::GetNewsAll(const std::vector<std::int16_t>& news) {
  return Call<ListItemResponse<Orvane::News::NewsInfo>>(RoutePath::News::InfoAll, Param::Language | Param::Game,
                                                        {{"news", JoinIds(news)}});
}

ResponseHandler<Orvane::Catalogs::CatalogResponse>::Ptr CatalogApi::GetDictonaryCatalogs() {
  return Call<Orvane::Catalogs::CatalogResponse>(RoutePath::CatalogsDictonary, NoParams);
}

// Same route as GetDictonaryCatalogs; only the record differs, so this one picks "Json" out of the
// answer and ignores "References".
ResponseHandler<Orvane::Catalogs::CatalogJsonResponse>::Ptr CatalogApi::GetJsonCatalogs() {
  return Call<Orvane::Catalogs::CatalogJsonResponse>(RoutePath::CatalogsDictonary, NoParams);
}

ResponseHandler<Orvane::Catalogs::CatalogJsonResponseZIP>::Ptr CatalogApi::GetJsonCatalogsZip() {
  return Call<Orvane::Catalogs::CatalogJsonResponseZIP>(RoutePath::CatalogsDictonaryZip, NoParams);
}

ResponseHandler<AloneValueResponse<std::string>>::Ptr CatalogApi::GetJsonCatalogsHash() {
  return Call<AloneValueResponse<std::string>>(RoutePath::CatalogsDictonaryZipHash, NoParams);
}

}  // namespace Dal::Api
