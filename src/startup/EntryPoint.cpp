/*
 * Holds the process-wide services and connects the framework to them. The static accessors reach
 * into one lazily created Services object, whereas the ticker is a scene component that Init()
 * looks up and hands to TickerController. QmBaseEntryPoint offers the same services through the
 * framework's interface, and InstallExternalHooks() registers the factory that builds it.
 */
#include "startup/EntryPoint.h"

#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/World.h"
#include "config/ConfigStorage.h"
#include "notifications/NotificationsManager.h"
#include "sync/SyncDataStorage.h"
#include "services/ExternalHelper.h"
#include "startup/QmMessager.h"
#include "startup/QmRewarder.h"
#include "sync/UserData.h"

namespace Tavrin::Startup {
namespace {

// The services are created together on first use and live for the process.
struct Services {
  // Members are constructed in this order and destroyed in reverse, so the configuration exists
  // before the other three.
  Configs::QmConfigStorage config;
  Sync::SyncDataStorage syncData;
  Sync::UserData userData;
  Source::Scripts::Notifications::NotificationsManager notifications;
};

Engine::StaticState<Services> g_services("EntryPoint");

}  // namespace

void EntryPoint::Init() {
  auto* ticker = Engine::World::Current().FindObjectOfType<Utils::TickerController>();
  if (!ticker) FDebug::LogError("[EntryPoint::Init] the startup scene has no TickerController");
  // Adopt is called even when the search found nothing; Ticker() then covers the missing object.
  Utils::TickerController::Adopt(ticker);
}

Utils::TickerController& EntryPoint::Ticker() { return Utils::TickerController::Instance(); }

Configs::QmConfigStorage& EntryPoint::Config() { return g_services->config; }
Sync::SyncDataStorage& EntryPoint::SyncData() { return g_services->syncData; }
Sync::UserData& EntryPoint::UserData() { return g_services->userData; }
Source::Scripts::Notifications::NotificationsManager& EntryPoint::Notifications() { return g_services->notifications; }

}  // namespace Tavrin::Startup

namespace Source::Scripts::Data {
// Defined here and not in the header because turning QmConfigStorage& into its base needs the
// complete class, which the header only forward-declares.
Tavrin::Configs::ConfigStorageBase& QmBaseEntryPoint::Config() const { return Tavrin::Startup::EntryPoint::Config(); }

namespace {
Tavrin::ExternalHooks CreateExternalHooks() {
  Tavrin::ExternalHooks hooks;
  hooks.messager = std::make_unique<UI::QmMessager>();
  hooks.rewarder = std::make_unique<UI::QmRewarder>();
  hooks.entryPoint = std::make_unique<QmBaseEntryPoint>();
  return hooks;
}
}  // namespace

void InstallExternalHooks() { Tavrin::ExternalHelper::SetHookFactory(&CreateExternalHooks); }
}  // namespace Source::Scripts::Data
