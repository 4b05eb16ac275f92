/*
 * Describes the data exchanged with the game server as plain structs that get their JSON
 * conversion from JsonRecord. News and game structs carry the content; the response structs wrap
 * them and put an error code beside them. Because absent members keep their initial value, the
 * initialisers here decide what a caller sees when the server leaves something out. Members where
 * absence matters are optional and have to be tested before use. A new member takes part in JSON
 * only once it is listed in Fields().
 */
#pragma once
// The request and response records of the game server. Each record lists its members once in
// Fields(); reading and writing JSON both walk that list.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/Enums.h"
#include "server/ErrorCode.h"
#include "server/JsonFields.h"
#include "server/RewardInfo.h"


namespace Orvane::News {

// The ids are 16-bit, and a larger number such as 40000 fails the whole record. NewsId has the
// type that NewsApi::GetNews takes.
struct NewsBaseInfo : Dal::Json::JsonRecord<NewsBaseInfo> {
  std::int16_t NewsId = 0;
  std::int16_t GameId = 0;
  std::int32_t Version = 0;
  std::int16_t Priority = 0;
  template <class V>
  void Fields(V&& v) {
    v("NewsId", NewsId);
    v("GameId", GameId);
    v("Version", Version);
    v("Priority", Priority);
  }
};

// The enumerations start at 0, which none of their members has, so 0 tells that the server sent no
// value.
struct NewsInfo : Dal::Json::JsonRecord<NewsInfo> {
  std::int16_t Id = 0;
  bool ActiveButton = false;
  std::string ButtonName;
  std::string ButtonLink;
  bool Active = false;
  bool ActivePicture = false;
  std::string PictureLink;
  std::string Note;
  Orvane::Core::Language Lang = static_cast<Orvane::Core::Language>(0);
  NewsType Type = static_cast<NewsType>(0);
  std::string Description;
  std::string ButtonPictureLink;
  std::int32_t RewardId = 0;
  std::vector<RewardInfo> Rewards;  // the JSON member "RewardInfo"
  std::int16_t GameId = 0;
  std::string GameName;
  LinkType Link = static_cast<LinkType>(0);  // the JSON member "LinkType"
  template <class V>
  void Fields(V&& v) {
    v("Id", Id);
    v("ActiveButton", ActiveButton);
    v("ButtonName", ButtonName);
    v("ButtonLink", ButtonLink);
    v("Active", Active);
    v("ActivePicture", ActivePicture);
    v("PictureLink", PictureLink);
    v("Note", Note);
    v("Lang", Lang);
    v("Type", Type);
    v("Description", Description);
    v("ButtonPictureLink", ButtonPictureLink);
    v("RewardId", RewardId);
    // The name given here is the JSON one and may differ from the C++ member; renaming the member
    // is free, changing this text is not.
    v("RewardInfo", Rewards);
    v("GameId", GameId);
    v("GameName", GameName);
    v("LinkType", Link);
  }
};

// Holds just the number and update time of a game; GameInfo has the same two members and adds the
// texts.
struct GameBaseInfo : Dal::Json::JsonRecord<GameBaseInfo> {
  std::int16_t Game = 0;
  // Read from ISO 8601 text and taken as UTC.
  Engine::DateTime LastUpdate;
  template <class V>
  void Fields(V&& v) {
    v("Game", Game);
    v("LastUpdate", LastUpdate);
  }
};

struct GameInfo : Dal::Json::JsonRecord<GameInfo> {
  std::int16_t Game = 0;
  Engine::DateTime LastUpdate;
  std::string Name;
  std::string PictureLink;
  std::string Description;
  std::string Link;
  std::string PictureData;
  template <class V>
  void Fields(V&& v) {
    v("Game", Game);
    v("LastUpdate", LastUpdate);
    v("Name", Name);
    v("PictureLink", PictureLink);
    v("Description", Description);
    v("Link", Link);
    v("PictureData", PictureData);
  }
};

// The JSON names contain underscores. Matching ignores letter case only, so "news_show_enter" is
// found as "News_Show_Enter" but not as "NewsShowEnter".
struct NewsSettings : Dal::Json::JsonRecord<NewsSettings> {
  std::int32_t NewsShowEnter = 0;
  std::string WendaroLink;
  std::int32_t WendaroReward = 0;
  std::int32_t WendaroRewardInterval = 0;
  std::string ShortName;
  // 0 is neither Soft nor Hard and marks a reward type that was not sent, unlike RewardInfo::Type,
  // which starts as Soft.
  OuterItemType WendaroRewardType = static_cast<OuterItemType>(0);
  std::int16_t WendaroRewardItemId = 0;
  std::int32_t WendaroRewardValue = 0;
  template <class V>
  void Fields(V&& v) {
    v("news_show_enter", NewsShowEnter);
    v("wendaro_link", WendaroLink);
    v("wendaro_reward", WendaroReward);
    v("wendaro_reward_interval", WendaroRewardInterval);
    v("short_name", ShortName);
    v("wendaro_reward_type", WendaroRewardType);
    v("wendaro_reward_item_id", WendaroRewardItemId);
    v("wendaro_reward_value", WendaroRewardValue);
  }
};

}  // namespace Orvane::News

namespace Orvane::Core {

// The answer that carries nothing but an error code; it derives from JsonRecord directly because
// it is a complete record itself.
struct Response : Dal::Json::JsonRecord<Response> {
  ErrorCode error = ErrorCode::NOT_ERROR;
  bool NoError() const { return error == ErrorCode::NOT_ERROR; }
  bool IsError() const { return !NoError(); }
  template <class V>
  void Fields(V&& v) {
    v("error", error);
  }
};

// A response record with members of its own after `error`.
template <class D>
struct ResponseRecord : Dal::Json::JsonRecord<D> {
  // Starts as NOT_ERROR, so an answer without an "error" member reads as success.
  // ResponseHandler::Error() needs a member of this name in its result type. Each derived record
  // must list it in its own Fields(), as this base lists nothing.
  ErrorCode error = ErrorCode::NOT_ERROR;
  bool NoError() const { return error == ErrorCode::NOT_ERROR; }
  bool IsError() const { return !NoError(); }
};

// One value of type T, value-initialised, so a number is 0 and a text is empty until read.
template <class T>
struct AloneValueResponse : ResponseRecord<AloneValueResponse<T>> {
  T Value{};
  template <class V>
  void Fields(V&& v) {
    // this-> is needed because the base class depends on T, and a bare name would not be looked up
    // there.
    v("error", this->error);
    v("Value", Value);
  }
};

template <class T>
struct ListItemResponse : ResponseRecord<ListItemResponse<T>> {
  // Absent or null Items leave the optional empty, while [] gives a list with no elements, so the
  // two cases can be told apart.
  std::optional<std::vector<T>> Items;
  template <class V>
  void Fields(V&& v) {
    v("error", this->error);
    v("Items", Items);
  }
};

// The three optional members are filled independently of each other, so the presence of one says
// nothing about the rest.
struct GameInfoResponse : ResponseRecord<GameInfoResponse> {
  std::string ShortName;
  std::int32_t Version = 0;
  std::optional<std::vector<News::GameBaseInfo>> OurGames;
  std::optional<std::vector<News::NewsBaseInfo>> News;
  std::optional<News::NewsSettings> Settings;
  template <class V>
  void Fields(V&& v) {
    v("error", error);
    v("ShortName", ShortName);
    v("Version", Version);
    v("OurGames", OurGames);
    v("News", News);
    v("Settings", Settings);
  }
};

struct GameSettingResponse : ResponseRecord<GameSettingResponse> {
  std::optional<News::NewsSettings> Settings;
  template <class V>
  void Fields(V&& v) {
    v("error", error);
    v("Settings", Settings);
  }
};

// Value is empty when the answer has no news, for instance when it carries just an error code.
struct NewsResponse : ResponseRecord<NewsResponse> {
  std::optional<News::NewsInfo> Value;
  template <class V>
  void Fields(V&& v) {
    v("error", error);
    v("Value", Value);
  }
};

}  // namespace Orvane::Core

namespace Orvane::Catalogs {

// References stays null until it is read and is stored unparsed; the shape given beside it is not
// checked on reading.
struct CatalogResponse : Core::ResponseRecord<CatalogResponse> {
  nlohmann::json References;  // map from string to a list of maps from string to any value
  std::string Description;
  template <class V>
  void Fields(V&& v) {
    v("error", error);
    v("References", References);
    v("Description", Description);
  }
};

// Read from the same route as CatalogResponse. Json must arrive as text: an object under that name
// throws a RecordError, and parsing the text is up to the caller.
struct CatalogJsonResponse : Core::ResponseRecord<CatalogJsonResponse> {
  std::string Json;
  std::string Description;
  template <class V>
  void Fields(V&& v) {
    v("error", error);
    v("Json", Json);
    v("Description", Description);
  }
};

// Json is kept exactly as the server sent it; reading the record unpacks nothing.
struct CatalogJsonResponseZIP : Core::ResponseRecord<CatalogJsonResponseZIP> {
  std::string Json;
  std::string CurrentHash;
  template <class V>
  void Fields(V&& v) {
    v("error", error);
    v("Json", Json);
    v("CurrentHash", CurrentHash);
  }
};

}  // namespace Orvane::Catalogs
