#include "startup/StartupScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "startup/Consts.h"
#include "startup/StartupController.h"
#include "config/ConfigStorage.h"
#include "framework/ApplicationProxies.h"
#include "framework/TickerController.h"
#include "startup/EntryPoint.h"

namespace Source::Scripts::Startup {
namespace {

void BuildFirst() {
  // The ticker and the application proxies live on one object that survives every scene.
  Engine::GameObject& ticker = Engine::GameObject::Create("Ticker");
  ticker.AddComponent<Tavrin::Utils::TickerController>();
  ticker.AddComponent<Tavrin::Utils::PauseProxy>();
  ticker.AddComponent<Tavrin::Utils::FocusProxy>();
  Engine::GameObject& screen = Engine::GameObject::Create("StartScreen");
  auto& view = screen.AddComponent<StartupView>();
  auto& bar = Engine::GameObject::Create("ProgressBar", &screen.transform()).AddComponent<StartupBar>();
  Engine::GameObject& popupObject = Engine::GameObject::Create("UpdatePopup", &screen.transform());
  auto& popup = popupObject.AddComponent<UpdatePopup>();
  popup.shopLink = [] { return Tavrin::Startup::EntryPoint::Config().Data().GetShopLink().value_or(std::string()); };
  popupObject.SetActive(false);
  screen.AddComponent<StartupController>(view, bar, popup);
}

}  // namespace

void RegisterStartupScenes() {
  Engine::SceneManager::Register(std::string(Consts::Scenes::First), BuildFirst);
  // The menus build their windows here once they exist; until then the scene is empty.
  Engine::SceneManager::Register(std::string(Consts::Scenes::MainMenu), [] {});
}

}  // namespace Source::Scripts::Startup
