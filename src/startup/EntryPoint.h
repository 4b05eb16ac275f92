#pragma once
// Process-wide access points to the shared services. The services live for the whole process;
// the ticker is found in the startup scene by Init() and survives every scene load.
#include <memory>

#include "platform/core/Ref.h"
#include "framework/TickerController.h"
#include "services/BaseEntryPoint.h"

namespace Tavrin::Sync {
class SyncDataStorage;
class UserData;
}
namespace Tavrin::Configs {
class ConfigStorageBase;
class QmConfigStorage;
}

namespace Source::Scripts::Notifications {
class NotificationsManager;
}

namespace Tavrin::Startup {

class EntryPoint {
 public:
  // Finds the startup scene's TickerController, keeps it and marks it to survive scene loads.
  static void Init();
  // The routine host of background work. Created on demand (with a warning) if Init found none,
  // so a late caller never dereferences nothing.
  static Utils::TickerController& Ticker();
  static Configs::QmConfigStorage& Config();
  static Sync::SyncDataStorage& SyncData();
  static Sync::UserData& UserData();
  static Source::Scripts::Notifications::NotificationsManager& Notifications();
};

}  // namespace Tavrin::Startup

namespace Source::Scripts::Data {

class QmBaseEntryPoint final : public Tavrin::Startup::BaseEntryPoint {
 public:
  Tavrin::Configs::ConfigStorageBase& Config() const override;
  Tavrin::Sync::SyncDataStorage& SyncData() const override { return Tavrin::Startup::EntryPoint::SyncData(); }
  Tavrin::Utils::TickerController& Ticker() const override { return Tavrin::Startup::EntryPoint::Ticker(); }
};

// Makes ExternalHelper create the game's hooks on first use: a QmMessager, a QmRewarder and a
// QmBaseEntryPoint, in that order. The composition root calls it once per process.
void InstallExternalHooks();

}  // namespace Source::Scripts::Data
