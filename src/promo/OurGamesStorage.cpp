/*
 * Builds the in-memory list of games by comparing the server's brief entries with the stored
 * records. Only new or newer games are requested in full, and their pictures are then downloaded
 * one after another. Each path that finishes sets the ready flag, even with an empty list or a
 * failed call, because the games button waits for it. LoadLastGames runs the same routine from the
 * list kept by an earlier fetch.
 */
#include "promo/OurGamesStorage.h"

#include "persistence/StoreKeys.h"
#include "platform/core/FDebug.h"
#include "promo/SafeRead.h"
#include "promo/TextureHelper.h"
#include "server/ServerApi.h"
#include "framework/TickerController.h"
#include "services/ExternalHelper.h"

namespace Tavrin::Sync {

using News::ValueOr;
using Utils::TextureHelper;

OurGamesStorage::OurGamesStorage()
    : lastGames_(std::string(StoreKeys::LastGames)), lastGamesIds_(std::string(StoreKeys::LastGamesIds)) {}

Engine::Routine OurGamesStorage::Init(std::vector<Orvane::News::GameBaseInfo> list) {
  games_.clear();
  icons_.clear();
  if (list.empty()) {
    ready_ = true;
    co_return;
  }
  const Games stored = ValueOr<Games>(lastGames_, {});
  std::vector<std::int16_t> fetch;
  for (const auto& entry : list) {
    const auto found = stored.find(entry.Game);
    // With a stored update time of 5, a listed 5 keeps the stored copy and a listed 6 requests the
    // game again.
    if (found == stored.end() || entry.LastUpdate > found->second.LastUpdate) {
      fetch.push_back(entry.Game);
    } else {
      games_[entry.Game] = found->second;
      icons_[entry.Game] = TextureHelper::FromBase64Png(found->second.PictureData);
    }
  }
  if (fetch.empty()) {
    ready_ = true;
    co_return;
  }
  auto handler = Dal::Api::GameApi::GetGamesInfo(fetch);
  co_await handler->WaitUntilComplete();
  if (!handler->Result() || !handler->Result()->Items) {
    // Without an answer the stored games that are still current are shown; nothing is stored.
    FDebug::LogError("[OurGamesStorage::Init] " + handler->Exception().value_or("no games in the answer"));
    ready_ = true;
    co_return;
  }
  const std::vector<Orvane::News::GameInfo> received = *handler->Result()->Items;
  for (Orvane::News::GameInfo record : received) {
    const std::int16_t game = record.Game;
    // Declared inside the loop, so a failed download leaves it empty instead of holding the
    // previous game's picture. The callback may refer to it because this routine's frame lives on
    // while the download is awaited.
    Texture picture;
    Engine::Routine download =
        TextureHelper::DownloadTexture(record.PictureLink, [&picture](Texture t) { picture = std::move(t); });
    co_await std::move(download);
    if (picture) {
      icons_[game] = picture;
      record.PictureData = TextureHelper::ToBase64Png(picture);
    } else if (const auto old = stored.find(game); old != stored.end() && record.PictureData.empty()) {
      // Keep the icon of the older record rather than storing a game without one.
      record.PictureData = old->second.PictureData;
      icons_[game] = TextureHelper::FromBase64Png(record.PictureData);
    }
    games_[game] = std::move(record);
  }
  // This replaces the whole stored map, so stored games that are neither listed nor received are
  // dropped.
  lastGames_.SetValue(games_);
  lastGamesIds_.SetValue(list);
  ready_ = true;
}

void OurGamesStorage::LoadLastGames() {
  if (!lastGamesIds_.HasKey()) return;
  auto list = ValueOr<std::vector<Orvane::News::GameBaseInfo>>(lastGamesIds_, {});
  ExternalHelper::GetEntryPoint().Ticker().StartRoutine(Init(std::move(list)));
}

}  // namespace Tavrin::Sync
