/*
 * Keeps the pause and focus events in process-wide state rather than in the proxies, so listeners
 * can subscribe before a proxy object exists and two proxies raise the same event.
 */
#include "framework/ApplicationProxies.h"

#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"

namespace Tavrin::Utils {
namespace {

struct ProxyEvents {
  Engine::Event<bool> paused;
  Engine::Event<bool> focus;
};

Engine::StaticState<ProxyEvents> g_events("ApplicationProxies");

}  // namespace

Engine::Event<bool>& PauseProxy::Paused() { return g_events->paused; }
Engine::Event<bool>& FocusProxy::FocusChanged() { return g_events->focus; }
void PauseProxy::Awake() { gameObject().DontDestroyOnLoad(); }
void FocusProxy::Awake() { gameObject().DontDestroyOnLoad(); }

}  // namespace Tavrin::Utils
