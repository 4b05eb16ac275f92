/*
 * Turns the framework's message requests into windows of the game. Each request asks Windows() for
 * the registered window manager and tolerates null, so a message that comes before the menus exist
 * leads to a warning instead of a crash. An update request first looks for the start screen, which
 * has a popup of its own.
 */
#include "startup/QmMessager.h"

#include "localization/LocalizationController.h"
#include "platform/core/FDebug.h"
#include "server/Records.h"
#include "platform/core/World.h"
#include "services/ExternalHelper.h"
#include "services/MessageWindows.h"
#include "startup/StartupController.h"

namespace Source::Scripts::UI {
namespace {

// The request text only fills in the warning; it doesn't affect which manager is returned.
IMessageWindows* Windows(std::string_view request) {
  IMessageWindows* windows = Tavrin::ExternalHelper::MessageWindows();
  if (!windows) FDebug::LogWarning("[QmMessager] no window manager to show {0}", request);
  return windows;
}

}  // namespace

void QmMessager::ShowNews() {
  if (auto* w = Windows("the news")) w->ShowNewsWindow();
}

void QmMessager::ShowUpdateGameMessage() {
  if (auto* controller = Engine::World::Current().FindObjectOfType<Startup::StartupController>()) {
    // Stops the Startup() routine before the popup appears, so it can't go on to load the main
    // menu over it.
    controller->StopAllRoutines();
    if (auto* popup = controller->GetUpdatePopup()) popup->Show();
    return;
  }
  if (auto* w = Windows("the update popup")) w->ShowUpdatePopupWindow();
}

void QmMessager::ShowBonusSoftMessage(int amount, Tavrin::YesCallback) {
  if (auto* w = Windows("a reward")) w->ShowCoinsRewardPopup(amount, {}, nullptr);
}

void QmMessager::ShowBonusInstallMessage(const Orvane::News::NewsInfo& info, Tavrin::YesCallback yesCallback) {
  // Only the first reward counts: values 50 and 20 show 50 coins, and an empty list shows 0.
  const int coins = info.Rewards.empty() ? 0 : info.Rewards.front().Value;
  const std::string message = Tavrin::Localization::LocalizationController::Get(
      "ui.crosspromo.bonus.note", "<color=#FAC736>" + info.GameName + "</color>");
  if (auto* w = Windows("an install bonus")) {
    // The callback is moved only in this branch, so the other one still holds it intact.
    w->ShowCoinsRewardPopup(coins, message, std::move(yesCallback));
  } else if (yesCallback) {
    // Nobody can confirm without a window: go on as if confirmed, so the next promotion is prepared.
    yesCallback();
  }
}

void QmMessager::ShowTestMessage(const std::string& title, const std::string& message) {
  const std::string text = title + "  " + message;
  if (auto* w = Windows("a message")) {
    w->ShowGlobalMessage(text);
  } else {
    // Without a window the text still reaches the log, after the warning from Windows().
    FDebug::Log(text);
  }
}

}  // namespace Source::Scripts::UI
