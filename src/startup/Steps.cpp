/*
 * Defines what each startup step does and the order in which steps are added to the loader. Plain
 * steps override Work() and let CallStep::Act() end them, while the configuration step has its own
 * coroutine because it may have to wait. Later steps build on earlier ones through EntryPoint and
 * the global Dal settings.
 */
#include "startup/Steps.h"

#include "adverts/AdvertHooks.h"
#include "adverts/AdvertisingViewer.h"
#include "adverts/ShowBannerAssistant.h"
#include "analytics/AnalyticEventManager.h"
#include "config/ConfigStorage.h"
#include "config/GameSettings.h"
#include "localization/LocalizationController.h"
#include "notifications/NotificationsManager.h"
#include "options/GameOptions.h"
#include "platform/core/Device.h"
#include "platform/core/EnumNames.h"
#include "platform/core/FDebug.h"
#include "platform/core/Prefs.h"
#include "server/DalSettings.h"
#include "server/TransferController.h"
#include "server/Transport.h"
#include "services/DefineHelper.h"
#include "startup/EntryPoint.h"
#include "services/ExternalHelper.h"
#include "sync/SyncDataStorage.h"
#include "sync/UserData.h"

namespace Source::Scripts::Startup::Steps {
namespace {

using Tavrin::Startup::EntryPoint;

// Steps that ask this skip their work for that store but still end normally, so the sequence goes
// on.
bool IsWendaro() { return Tavrin::Configs::GameSettings::Instance().Store == ::Store::Wendaro; }

}  // namespace

Engine::Routine CallStep::Act() {
  Work();
  // Reached only when Work() returns; an exception leaves the step without this call.
  EndStep();
  // There is nothing to await, but a co_return is what makes this function a coroutine.
  co_return;
}

Engine::Routine ConfigWebLoadStep::Act() {
  if (Tavrin::Utils::DefineHelper::IsOffline()) {
    // Offline, the step ends only after the configuration is loaded, so the following steps can
    // read it.
    co_await EntryPoint::Config().LoadOffline();
  } else {
    // Not awaited: the step ends while the download may still be running.
    EntryPoint::Config().Load();
  }
  EndStep();
}

// Online, this reads whatever Data() holds at that moment, which may be from before the download
// has finished.
void GameOptionsInitStep::Work() { Settings::GameOptions::InitSettings(EntryPoint::Config().Data().SensitivitySettings); }

void DeviceInitStep::Work() {
  if (IsWendaro()) return;
  try {
    Dal::Settings::SetDeviceId(Engine::Device::UniqueIdentifier());
  } catch (const Dal::DalError& e) {
    // A DalError is logged and startup continues without the device id being set; other exceptions
    // are not caught here.
    FDebug::LogError(std::string("[DeviceInitStep] ") + e.what());
  }
}

void DalInitStep::Work() {
  Dal::Settings::SetUseCustomTransport(true);
  // The accessor returns a reference to the client's request hook, and assigning to it routes
  // requests through TransferController.
  Dal::Transport::WebController::ExternalRequestToServer() = Tavrin::Utils::TransferController::RequestToServer;
  Dal::Settings::SetMyStore(Tavrin::Configs::GameSettings::Instance().Store);
  Dal::Settings::SetMyGameType(static_cast<std::int16_t>(Tavrin::ExternalHelper::GameId));
  auto& language = Tavrin::Localization::LocalizationController::Language();
  // A saved language replaces the current one; without a saved key the controller's value stays.
  if (Engine::PlayerPrefs::HasKey(Settings::GameOptions::LanguageKey)) {
    language.SetValue(Engine::PlayerPrefs::GetString(Settings::GameOptions::LanguageKey, language.Value()));
  }
  const auto parsed = Engine::EnumFromName<Orvane::Core::Language>(language.Value());
  // A name that matches no Language enumerator falls back to the value 0, so the server client is
  // given a language in either case.
  Dal::Settings::SetMyLanguage(parsed.value_or(static_cast<Orvane::Core::Language>(0)));
}

void AdvertInitStep::Work() {
  Source::Scripts::Advert::AdvertisingViewer::Instance().Init();
  Source::Scripts::Advert::InstallAdvertHooks();
  // The banner follows the scenes from now on, from the object that survives every load.
  EntryPoint::Ticker().gameObject().GetOrAddComponent<Source::Scripts::Advert::ShowBannerAssistant>();
}

void AnalyticStep::Work() { Tavrin::Analytics::AnalyticEventManager::Init(); }

// Browser builds have no local notifications.
void NotificationsInitStep::Work() {
  // The step is still added and ended in browser builds; only the Init() call is left out.
  if (!Tavrin::Utils::DefineHelper::IsWebGL) EntryPoint::Notifications().Init();
}

void SyncDataStep::Work() {
  if (IsWendaro()) return;
  // Load receives the loader that runs this step, and the step ends as soon as the call returns,
  // without waiting for server data.
  EntryPoint::SyncData().Load(*Loader());
}

// The numbers given in the step constructors rise in this same order, from 10 to 100, and the
// progress bar shows them. Insert a new step where its number fits, for example 57 between
// DeviceInitStep (55) and DalInitStep (60), or the bar would move backwards.
void AddStartupSteps(StepsLoader& loader) {
  loader.AddStep(std::make_unique<FirstStep>());
  loader.AddStep(std::make_unique<Tavrin::Startup::Steps::WebGLInitStep>());
  loader.AddStep(std::make_unique<ConfigWebLoadStep>());
  loader.AddStep(std::make_unique<GameOptionsInitStep>());
  loader.AddStep(std::make_unique<DeviceInitStep>());
  loader.AddStep(std::make_unique<DalInitStep>());
  // Comes after DalInitStep, so the transport, store, game and language are already set when the
  // user data is initialised.
  loader.AddStep(std::make_unique<Tavrin::Startup::Steps::UserInitStep>());
  loader.AddStep(std::make_unique<AdvertInitStep>());
  loader.AddStep(std::make_unique<AnalyticStep>());
  loader.AddStep(std::make_unique<NotificationsInitStep>());
  loader.AddStep(std::make_unique<AppTrackingTransparencyStep>());
  loader.AddStep(std::make_unique<SyncDataStep>());
  loader.AddStep(std::make_unique<FinalStep>());
}

}  // namespace Source::Scripts::Startup::Steps

namespace Tavrin::Startup::Steps {

// Lives in the framework's namespace, yet shares CallStep, so it too ends right after Init()
// returns.
void UserInitStep::Work() { EntryPoint::UserData().Init(); }

}  // namespace Tavrin::Startup::Steps
