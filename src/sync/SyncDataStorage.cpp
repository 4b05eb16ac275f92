/*
 * Runs the background loading of server data as routines on the ticker. Loading goes through
 * configuration, version check, server settings, base information, promotions, games and news in
 * that order, since later steps need what earlier ones set. CheckingLoadTimeout may run beside it
 * and switches to saved data; the two meet in isLoaded_ and the stored routine handles.
 */
#include "sync/SyncDataStorage.h"

#include <stdexcept>

#include "config/ConfigStorage.h"
#include "config/GameSettings.h"
#include "persistence/StoreKeys.h"
#include "platform/core/Device.h"
#include "platform/core/FDebug.h"
#include "promo/SafeRead.h"
#include "framework/TickerController.h"
#include "server/ServerApi.h"
#include "services/ExternalHelper.h"
#include "services/StepsLoader.h"
#include "sync/Version.h"

namespace Tavrin::Sync {


// The default of true makes a device with no stored flag count as entering for the first time.
SyncDataStorage::SyncDataStorage() : isFirstEnter_(std::string(StoreKeys::SyncFirstEnter), true) {}

// Equal versions are allowed. Components must match in number too: "1.2" against a minimum of
// "1.2.0" is Blocked, because the absent third part ranks below 0. When both texts are malformed,
// `why` names only appVersion.
SyncDataStorage::VersionVerdict SyncDataStorage::IsBlockVersion(const std::string& appVersion,
                                                                const std::string& minVersion, std::string* why) {
  const auto app = DottedVersion::Parse(appVersion);
  const auto min = DottedVersion::Parse(minVersion);
  if (!app || !min) {
    if (why) *why = "not a dotted version: " + (app ? minVersion : appVersion);
    return VersionVerdict::Invalid;
  }
  return *app < *min ? VersionVerdict::Blocked : VersionVerdict::Allowed;
}

void SyncDataStorage::Load(Startup::StepsLoader& stepsLoader) {
  startupController_ = &stepsLoader.StartupController();
  Utils::TickerController& ticker = ExternalHelper::GetEntryPoint().Ticker();
  loading_ = ticker.StartRoutine(Loading());
  if (News::ValueOr(isFirstEnter_, true)) {
    // The very first loading on a device runs without a time-out.
    isFirstEnter_.SetValue(false);
    return;
  }
  ticker.StartRoutine(CheckingLoadTimeout());
}

// Setting isLoaded_ keeps a running time-out from bringing in the saved data after the block.
void SyncDataStorage::BlockVersion() {
  isLoaded_ = true;
  NotSupportedVersion = true;
  if (Startup::IStartupController* controller = startupController_.Get()) controller->StopAllRoutines();
  ExternalHelper::GetMessager().ShowUpdateGameMessage();
}

// Apart from the version block, an early exit leaves isLoaded_ false, so the time-out, if one was
// started, still falls back to the saved data.
Engine::Routine SyncDataStorage::Loading() {
  co_await Engine::WaitUntil([] { return ExternalHelper::GetEntryPoint().Config().Ready(); });

  auto& config = ExternalHelper::GetEntryPoint().Config();
  std::string why;
  switch (IsBlockVersion(Configs::GameSettings::GameVersion(), config.BaseData().MinVersion, &why)) {
    case VersionVerdict::Blocked:
      BlockVersion();
      co_return;
    case VersionVerdict::Invalid:
      FDebug::LogError("[SyncDataStorage::IsBlockVersion] " + why);
      co_return;
    case VersionVerdict::Allowed:
      break;
  }

  // The device id and host are set before the first server request below.
  try {
    Dal::Settings::SetDeviceId(Engine::Device::UniqueIdentifier());
    Dal::Settings::SetWebHost(config.GetAspHost());
  } catch (const std::exception& e) {
    FDebug::LogError(std::string("[SyncDataStorage::Loading] ") + e.what());
    co_return;
  }

  co_await newsKit_.LoadingNewsKit();
  if (!Dal::Settings::HasNewsKit()) co_return;

  auto handler = Dal::Api::GameApi::GetGameBaseInfo();
  co_await handler->WaitUntilComplete();
  if (!handler->Result()) {
    FDebug::LogError("[SyncDataStorage::Loading] " + handler->Exception().value_or("no answer"));
    co_return;
  }
  const Orvane::Core::GameInfoResponse info = *handler->Result();
  // An error code alone does not end the loading; whatever the answer carries is still used, and
  // only absent settings stop it.
  if (info.IsError()) FDebug::LogWarning("[SyncDataStorage::Loading] the server answered error {0}", static_cast<int>(info.error));

  settings_.Init(info.Settings);
  if (!info.Settings) co_return;
  mainPromo_.Init(*info.Settings);

  if (info.OurGames && !info.OurGames->empty()) {
    // Runs alongside the news and is not awaited, so isLoaded_ can become true while the games are
    // still loading. The handle is kept for the time-out to stop.
    ourGamesLoading_ = ExternalHelper::GetEntryPoint().Ticker().StartRoutine(ourGames_.Init(*info.OurGames));
  } else if (Configs::GameSettings::Instance().Store != ::Store::GamePush) {
    FDebug::LogError("[SyncDataStorage::Loading] no ourGames");
  }

  if (info.News && !info.News->empty()) {
    Engine::Routine news = crossPromo_.Init(*info.News);
    co_await std::move(news);
  } else {
    FDebug::LogError("[SyncDataStorage::Loading] no news");
  }
  // Reached only after the news routine has finished, or with no news at all, which is logged but
  // still counts as loaded.
  isLoaded_ = true;
  FDebug::Log("[SyncDataStorage::Loading] loaded");
}

Engine::Routine SyncDataStorage::CheckingLoadTimeout() {
  co_await Engine::WaitSeconds{LoadTimeoutSeconds};
  if (isLoaded_) co_return;
  FDebug::LogWarning("[SyncDataStorage::CheckingLoadTimeout] the server is late; the saved data are used");
  Utils::TickerController& ticker = ExternalHelper::GetEntryPoint().Ticker();
  // The late loading is abandoned entirely, including a games list it may have started.
  ticker.StopRoutine(loading_);
  ticker.StopRoutine(ourGamesLoading_);
  crossPromo_.LoadLastNews();
  ourGames_.LoadLastGames();
}

}  // namespace Tavrin::Sync
