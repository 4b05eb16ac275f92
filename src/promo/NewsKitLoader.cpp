/*
 * Settles the news-kit number for the server client. WebGL builds use 0, and a stored positive
 * number is reused without a call. Otherwise the routine awaits the enter-game answer, sets its
 * number and stores it. Both failure paths end before anything is set or stored, so a later run
 * asks again.
 */
#include "promo/NewsKitLoader.h"

#include "persistence/StoreKeys.h"
#include "platform/core/FDebug.h"
#include "promo/SafeRead.h"
#include "server/ServerApi.h"
#include "services/DefineHelper.h"

namespace Tavrin::Sync::News {

NewsKitLoader::NewsKitLoader() : newsKit_(std::string(StoreKeys::NewsKit), 0) {}

Engine::Routine NewsKitLoader::LoadingNewsKit() {
  if (Utils::DefineHelper::IsWebGL) {
    Dal::Settings::SetNewsKit(0);
    co_return;
  }
  const std::int64_t stored = ValueOr<std::int64_t>(newsKit_, 0);
  // A stored 0 equals the fallback, so it counts as no number.
  if (stored > 0) {
    Dal::Settings::SetNewsKit(stored);
    co_return;
  }
  auto handler = Dal::Api::GameApi::EnterGame();
  co_await handler->WaitUntilComplete();
  if (!handler->Result()) {
    FDebug::LogError("[NewsKitLoader::LoadingNewsKit] " + handler->Exception().value_or("no answer"));
    co_return;
  }
  if (handler->Result()->IsError()) {
    FDebug::LogError("[NewsKitLoader::LoadingNewsKit] the server answered error {0}",
                     static_cast<int>(handler->Result()->error));
    co_return;
  }
  const std::int64_t kit = handler->Result()->Value;
  Dal::Settings::SetNewsKit(kit);
  newsKit_.SetValue(kit);
}

}  // namespace Tavrin::Sync::News
