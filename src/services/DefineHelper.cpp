/*
 * Answers platform questions for the rest of the game and passes quit and open-link requests to
 * the platform layer.
 */
#include "services/DefineHelper.h"

#include <optional>

#include "config/GameSettings.h"
#include "platform/core/Device.h"
#include "platform/core/ResetRegistry.h"
#include "platform/web/SafeUrl.h"

namespace Tavrin::Utils {
namespace {

struct DefineState {
  std::optional<bool> isMobile;
};

Engine::StaticState<DefineState> g_define("DefineHelper");

}  // namespace

bool DefineHelper::IsMobilePlatform() {
  auto& cached = g_define->isMobile;
  // An empty optional means "not asked yet", so a false answer is kept just as a true one is.
  if (!cached) cached = Engine::Device::IsMobilePlatform();
  return *cached;
}

bool DefineHelper::IsOffline() {
  // Read afresh on each call, so the answer follows the current Store setting.
  switch (Configs::GameSettings::Instance().Store) {
    case Store::Wendaro:
    case Store::YandexWeb:
    case Store::Azerion:
    case Store::GamePush: return true;
    default: return false;
  }
}

void ApplicationHelper::Quit() { Engine::Application::Quit(); }

bool ApplicationHelper::OpenLink(const std::string& url) { return Engine::SafeUrl::Open(url); }

}  // namespace Tavrin::Utils
