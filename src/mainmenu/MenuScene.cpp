/*
 * Registers the menu's windows and the builder of its scene. Both functions only record what to
 * build; the options, the stage and the window-manager object are set up when BuildMenuScene runs.
 */
#include "mainmenu/MenuScene.h"

#include <string>

#include "catalogue/ImageLoader.h"
#include "config/ConfigStorage.h"
#include "mainmenu/MainMenu.h"
#include "mainmenu/MenuMessageWindows.h"
#include "mainmenu/MenuStage.h"
#include "mainmenu/NoticeWindows.h"
#include "mainmenu/OptionsWindowView.h"
#include "mainmenu/PromoWindows.h"
#include "mainmenu/QuickBattleWindow.h"
#include "mainmenu/RateWindow.h"
#include "mainmenu/TouchLayoutWindow.h"
#include "menus/ConfirmWindow.h"
#include "menus/RewardPopup.h"
#include "menus/WindowManager.h"
#include "menus/WindowTemplates.h"
#include "options/GameOptions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "startup/Consts.h"
#include "startup/EntryPoint.h"

namespace Source::Scripts::UI {

void RegisterMenuWindows() {
  WindowTemplates::Add<MainMenu>();
  WindowTemplates::Add<QuickBattleWindow>();
  WindowTemplates::Add<OptionsWindowView>();
  WindowTemplates::Add<TouchLayoutWindow>();
  WindowTemplates::Add<OffersWindow>();
  WindowTemplates::Add<NewsWindowView>();
  WindowTemplates::Add<OurGamesWindow>();
  WindowTemplates::Add<RateWindow>();
  WindowTemplates::Add<UpdatePopupWindow>();
  WindowTemplates::Add<RewardPopup>();
  WindowTemplates::Add<ConfirmWindow>();
  // The bottom window is chosen by name, so the name must be the one MainMenu is registered under.
  // The callback offers the rating prompt.
  WindowTemplates::SetBottomWindow(std::string(MainMenu::WindowName), [] { RateUsData::TryShowWindow(); });
}

namespace {

// Reads the sensitivity settings from the config, so the config must be loaded before this scene
// is built.
void BuildMenuScene() {
  // The options window shows the options as they are when it is built.
  Settings::GameOptions::EnsureInitialized(Tavrin::Startup::EntryPoint::Config().Data().SensitivitySettings);
  BuildMenuStage();
  // The three components share one object, so the message windows and icons live and die with the
  // window manager.
  Engine::GameObject& root = Engine::GameObject::Create("WindowManager");
  // The icons and the message windows first: windows built by the manager may use them.
  root.AddComponent<ImageLoader>();
  root.AddComponent<MenuMessageWindows>();
  root.AddComponent<WindowManager>();
}

}  // namespace

// Stores the builder under the scene's name; nothing is created here.
void RegisterMenuScene() {
  Engine::SceneManager::Register(std::string(Consts::Scenes::MainMenu), BuildMenuScene);
}

}  // namespace Source::Scripts::UI
