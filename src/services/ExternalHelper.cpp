/*
 * Makes the game's three hooks through the installed factory and hands out references to them;
 * separately, it remembers the menus' windows together with the component that owns them. The
 * factory has to be set before a getter first runs, since that first use builds the hooks.
 */
#include "services/ExternalHelper.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/ResetRegistry.h"

namespace Tavrin {
namespace {

using HookFactory = ExternalHelper::HookFactory;

// Kept outside StaticState so that a reset, which discards the hooks, leaves the factory in place.
HookFactory g_factory = nullptr;

struct Hooks {
  Hooks() {
    if (!g_factory) throw std::logic_error("ExternalHelper: the game has installed no hook factory");
    made = g_factory();
    // One empty hook fails the whole construction, so the getters can dereference without a null
    // check.
    if (!made.messager || !made.rewarder || !made.entryPoint) {
      throw std::logic_error("ExternalHelper: the hook factory left a hook empty");
    }
  }
  ExternalHooks made;
};

// Apart from the hooks: registering windows needs no factory.
struct Windows {
  Engine::Ref<Engine::Component> owner;
  Source::Scripts::UI::IMessageWindows* windows = nullptr;
};

Engine::StaticState<Hooks> g_hooks("ExternalHelper");
Engine::StaticState<Windows> g_windows("ExternalHelper.MessageWindows");

}  // namespace

void ExternalHelper::SetHookFactory(HookFactory factory) { g_factory = factory; }

Messager& ExternalHelper::GetMessager() { return *g_hooks->made.messager; }
UI::Rewarder& ExternalHelper::GetRewarder() { return *g_hooks->made.rewarder; }
Startup::BaseEntryPoint& ExternalHelper::GetEntryPoint() { return *g_hooks->made.entryPoint; }

void ExternalHelper::SetMessageWindows(Engine::Component& owner, Source::Scripts::UI::IMessageWindows& windows) {
  g_windows->owner = &owner;
  g_windows->windows = &windows;
}

Source::Scripts::UI::IMessageWindows* ExternalHelper::MessageWindows() {
  // The owner reference guards the raw windows pointer, which by itself could not tell that its
  // object is gone.
  return g_windows->owner ? g_windows->windows : nullptr;
}

}  // namespace Tavrin
