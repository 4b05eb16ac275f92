#include "startup/EntryPoint.h"

#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/World.h"
#include "server/SyncDataStorage.h"

namespace Tavrin::Startup {
namespace {

// The services are created together on first use and live for the process.
struct Services {
  Sync::SyncDataStorage syncData;
  Engine::Ref<Utils::TickerController> ticker;
};

Engine::StaticState<Services> g_services("EntryPoint");

}  // namespace

void EntryPoint::Init() {
  Services& s = *g_services;
  s.ticker = Engine::World::Current().FindObjectOfType<Utils::TickerController>();
  if (s.ticker) {
    s.ticker->gameObject().DontDestroyOnLoad();
  } else {
    FDebug::LogError("[EntryPoint::Init] the startup scene has no TickerController");
  }
}

Utils::TickerController& EntryPoint::Ticker() {
  Services& s = *g_services;
  if (!s.ticker) {
    FDebug::LogWarning("[EntryPoint::Ticker] no ticker was found at start; creating one");
    Engine::GameObject& go = Engine::GameObject::Create("Ticker");
    s.ticker = &go.AddComponent<Utils::TickerController>();
  }
  return *s.ticker;
}

Sync::SyncDataStorage& EntryPoint::SyncData() { return g_services->syncData; }

}  // namespace Tavrin::Startup
