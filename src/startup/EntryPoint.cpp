#include "startup/EntryPoint.h"

#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/World.h"
#include "sync/SyncDataStorage.h"

namespace Tavrin::Startup {
namespace {

// The services are created together on first use and live for the process.
struct Services {
  Sync::SyncDataStorage syncData;
};

Engine::StaticState<Services> g_services("EntryPoint");

}  // namespace

void EntryPoint::Init() {
  auto* ticker = Engine::World::Current().FindObjectOfType<Utils::TickerController>();
  if (!ticker) FDebug::LogError("[EntryPoint::Init] the startup scene has no TickerController");
  Utils::TickerController::Adopt(ticker);
}

Utils::TickerController& EntryPoint::Ticker() { return Utils::TickerController::Instance(); }

Sync::SyncDataStorage& EntryPoint::SyncData() { return g_services->syncData; }

}  // namespace Tavrin::Startup
