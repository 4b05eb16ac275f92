/*
 * Defines the numeric codes shared with the server for languages, request flags, platforms, news
 * kinds and transport errors. Param is the one enumeration here with operators for combining
 * members as bits. Language, NewsType and LinkType also get an Engine::EnumMembers table that
 * pairs each member with its spelling.
 */
#pragma once
// The enumerations of the game-server records. Numbers are what the server sends; member names
// are accepted as well when reading.
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace Orvane::Core {

// Members start at 1, which leaves 0 free to mean that no language was sent; NewsInfo::Lang starts
// that way.
enum class Language : std::int16_t {
  English = 1, Russian = 2, German = 3, Spanish = 4, Korean = 5, French = 6,
  Portuguese = 7, Japanese = 8, Italian = 9, Chinese = 10, Thai = 11, Arabic = 12,
};

// Which standard fields a request carries.
enum class Param : std::uint8_t { Language = 1, NewsKit = 2, Data = 4, Store = 8, Game = 16 };
// An enum class has no built-in |, so the bits are joined as int: Store | Game is 8 | 16 = 24.
constexpr Param operator|(Param a, Param b) { return static_cast<Param>(static_cast<int>(a) | static_cast<int>(b)); }
// True when the two share a bit. For Store | Game (24), Store gives 24 & 8 = 8 and is found, while
// Language gives 24 & 1 = 0 and is not.
constexpr bool HasParam(Param set, Param flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }
inline constexpr Param NoParams = static_cast<Param>(0);

// The numbers have gaps, so a new member needs an explicit value.
enum class Platform : std::int16_t {
  Native = 1, GooglePlayGames = 2, GameCenter = 3, ApptuttiID = 4, AuMarketID = 10, Bazaar = 14, UDP_FL = 15,
  Amazon = 16, FaceBookID = 25, PokiID = 35, PokiGuest = 36, YandexWeb = 37, CreaGamesWeb = 38, VK = 39, OK = 40,
};
enum class PlatformOS : std::int16_t { Android = 1, IOS = 2, WebGL = 3 };

}  // namespace Orvane::Core

namespace Orvane::News {
enum class NewsType : std::int32_t { Announcement = 1, Inner = 2, All = 3, Prize = 4, Video = 5 };
enum class LinkType : std::int32_t { DirectLink = 1, AppMetric = 2 };
}  // namespace Orvane::News

namespace Dal::Transport {
// None is 0, so a value-initialised ServerError means no error.
enum class ServerError : std::int32_t {
  None = 0, Undefined = 1, ServerIsNotAvailable = 2, ServerDidNotRespond = 3, NotCorrectRequest = 4, SetError = 5,
};
}  // namespace Dal::Transport

// The specialisation has to be visible before the first use of the table for Language, so it
// stands in the same header as the enumeration. A new language needs its pair here too.
template <>
struct Engine::EnumMembers<Orvane::Core::Language> {
  using L = Orvane::Core::Language;
  static constexpr std::pair<L, std::string_view> list[] = {
      {L::English, "English"}, {L::Russian, "Russian"},       {L::German, "German"},     {L::Spanish, "Spanish"},
      {L::Korean, "Korean"},   {L::French, "French"},         {L::Portuguese, "Portuguese"}, {L::Japanese, "Japanese"},
      {L::Italian, "Italian"}, {L::Chinese, "Chinese"},       {L::Thai, "Thai"},         {L::Arabic, "Arabic"},
  };
};

template <>
struct Engine::EnumMembers<Orvane::News::NewsType> {
  using T = Orvane::News::NewsType;
  static constexpr std::pair<T, std::string_view> list[] = {
      {T::Announcement, "Announcement"}, {T::Inner, "Inner"}, {T::All, "All"}, {T::Prize, "Prize"}, {T::Video, "Video"}};
};

template <>
struct Engine::EnumMembers<Orvane::News::LinkType> {
  using T = Orvane::News::LinkType;
  static constexpr std::pair<T, std::string_view> list[] = {{T::DirectLink, "DirectLink"}, {T::AppMetric, "AppMetric"}};
};
