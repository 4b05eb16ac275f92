/*
 * Keeps the window templates, the bottom window's name and its follow-up callback in one static
 * registry, which the static methods fill and hand out by reference.
 */
#include "menus/WindowTemplates.h"

#include "platform/core/ResetRegistry.h"

namespace Source::Scripts::UI {
namespace {

struct Registry {
  std::vector<WindowTemplate> windows;
  std::string bottom;
  std::function<void()> afterBottomShown;
};
Engine::StaticState<Registry> g_registry("WindowTemplates");

}  // namespace

void WindowTemplates::Add(WindowTemplate window) { g_registry->windows.push_back(std::move(window)); }

// Refers to the live list, so an Add during iteration can invalidate the iterators.
const std::vector<WindowTemplate>& WindowTemplates::All() { return g_registry->windows; }

// Drops the bottom window's name and callback together with the templates.
void WindowTemplates::Clear() { *g_registry = Registry{}; }

void WindowTemplates::SetBottomWindow(std::string name, std::function<void()> afterShown) {
  g_registry->bottom = std::move(name);
  g_registry->afterBottomShown = std::move(afterShown);
}

const std::string& WindowTemplates::BottomWindow() { return g_registry->bottom; }

const std::function<void()>& WindowTemplates::AfterBottomWindowShown() { return g_registry->afterBottomShown; }

}  // namespace Source::Scripts::UI
