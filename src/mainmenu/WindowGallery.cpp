/*
 * Keeps a table of sample builders by window name and shows windows with what they build. The
 * table fills itself with the built-in samples on first use, and SetSample adds to them or
 * replaces them. Present looks a window up by its Name() and passes the sample, or empty settings,
 * to the manager.
 */
#include "mainmenu/WindowGallery.h"

#include <map>

#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "localization/LocalizationController.h"
#include "menus/ConfirmWindow.h"
#include "menus/WindowTemplates.h"
#include "platform/core/ResetRegistry.h"
#include "progression/Experience.h"
#include "progression/RewardGranting.h"
#include "promoviews/PromoViews.h"

namespace Source::Scripts::UI {
namespace {

using Tavrin::Localization::LocalizationController;

struct Samples {
  // Builders rather than finished settings, so localized texts are fetched at each showing;
  // std::less<> lets SampleFor look up a string_view without making a string.
  std::map<std::string, std::function<WindowShowSettings()>, std::less<>> byWindow;
};
Engine::StaticState<Samples> g_samples("WindowGallery");

// The samples of the menus' own windows that show nothing without data.
void AddMenuSamples(Samples& samples) {
  samples.byWindow.emplace("RewardPopup", [] {
    return WindowShowSettings{Reward::RewardPopupSettings{RewardItem{ItemType::WeaponPart, 3, 25}, 25, {}, {}}};
  });
  samples.byWindow.emplace("ConfirmWindow", [] {
    return WindowShowSettings{ConfirmWindowSettings{LocalizationController::Get(ConfirmWindow::CLOSE_GAME_HEADER_KEY), {}, {}, {}}};
  });
  samples.byWindow.emplace("NewsWindow", [] {
    Orvane::News::NewsInfo news;
    news.Note = LocalizationController::Get("ui.crosspromo.bonus.note", "Korvex");
    news.ButtonName = LocalizationController::Get("ui.play");
    return WindowShowSettings{NewsWindowSettings{news}};
  });
}

Samples& AllSamples() {
  Samples& samples = *g_samples;
  // Seeding must come before SetSample's insert: once the map holds an entry, the built-in samples
  // are no longer added.
  if (samples.byWindow.empty()) AddMenuSamples(samples);
  return samples;
}

}  // namespace

void WindowGallery::SetSample(std::string windowName, std::function<WindowShowSettings()> sample) {
  AllSamples().byWindow.insert_or_assign(std::move(windowName), std::move(sample));
}

WindowShowSettings WindowGallery::SampleFor(std::string_view windowName) {
  const auto& samples = AllSamples().byWindow;
  const auto found = samples.find(windowName);
  return found != samples.end() ? found->second() : WindowShowSettings{};
}

void WindowGallery::PrepareSamplePlayer() {
  Inventory::Currency::SetBalance(12840);
  BattlePass::Experience::SetPoints(1850);
  auto& inventory = Inventory::InventorySystem::Instance();
  for (int weapon : {1, 2, 5}) inventory.AddWeapon(weapon);
  inventory.AddWeaponParts(3, 12);
}

// A window already open above the bottom one is closed by the loop and shown afresh.
bool WindowGallery::Present(WindowManager& manager, BaseWindow& window) {
  while (manager.ShownWindows().size() > 1) manager.HideWindow(manager.TopWindow());
  // A window that is itself the bottom one is already showing and gets no sample.
  if (manager.IsHaveTopWindow() && manager.TopWindow() == &window) return true;
  return manager.ShowWindow(window.Name(), SampleFor(window.Name())) != nullptr;
}

}  // namespace Source::Scripts::UI
