/*
 * Keeps the message, reward and entry point hooks in one lazily created object and hands out
 * references to them. The menus' windows are registered separately, as a raw interface pointer
 * paired with the component that implements it.
 */
#include "startup/ExternalHelper.h"

#include <memory>

#include "platform/core/ResetRegistry.h"
#include "startup/QmMessager.h"
#include "startup/QmRewarder.h"

namespace Tavrin {
namespace {

struct Hooks {
  std::unique_ptr<Messager> messager = std::make_unique<Source::Scripts::UI::QmMessager>();
  std::unique_ptr<UI::Rewarder> rewarder = std::make_unique<Source::Scripts::UI::QmRewarder>();
  std::unique_ptr<Startup::BaseEntryPoint> entryPoint = std::make_unique<Source::Scripts::Data::QmBaseEntryPoint>();
  Engine::Ref<Engine::Component> windowsOwner;
  Source::Scripts::UI::IMessageWindows* windows = nullptr;
};

Engine::StaticState<Hooks> g_hooks("ExternalHelper");

}  // namespace

Messager& ExternalHelper::GetMessager() { return *g_hooks->messager; }
UI::Rewarder& ExternalHelper::GetRewarder() { return *g_hooks->rewarder; }
Startup::BaseEntryPoint& ExternalHelper::GetEntryPoint() { return *g_hooks->entryPoint; }
void ExternalHelper::SetMessageWindows(Engine::Component& owner, Source::Scripts::UI::IMessageWindows& windows) {
  // A later registration replaces the earlier one, and owner and windows must change as a pair.
  g_hooks->windowsOwner = &owner;
  g_hooks->windows = &windows;
}

Source::Scripts::UI::IMessageWindows* ExternalHelper::MessageWindows() {
  // The owner's Ref guards the raw pointer: before registration or after the owner is gone,
  // callers get null and must check for it.
  return g_hooks->windowsOwner ? g_hooks->windows : nullptr;
}

}  // namespace Tavrin
