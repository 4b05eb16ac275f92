// The whole game headless, driven by scripted pointer input as a player's mouse would drive it:
// the menu's windows exist without a window, and their buttons lead where they say.
#include <gtest/gtest.h>

#include "ScriptedGameTest.h"
#include "battleviews/zn_GameFinish.h"
#include "inventory/Currency.h"
#include "menus/CurrencyPanel.h"
#include "platform/core/World.h"
#include "mainmenu/MainMenu.h"
#include "mainmenu/TouchLayoutWindow.h"
#include "match/BattleData.h"
#include "menus/ConfirmWindow.h"
#include "menus/WindowManager.h"
#include "platform/core/Device.h"
#include "platform/core/Scenes.h"
#include "platform/presentation/Presentation.h"

namespace Korvex {
namespace {

using Source::Scripts::UI::WindowManager;

class HeadlessMenuTest : public ScriptedGameTest {
 protected:
  HeadlessMenuTest() : ScriptedGameTest(7, "MainMenu") {
    Step();  // lays the menu out
  }

  WindowManager& Windows() {
    WindowManager* manager = WindowManager::Instance();
    EXPECT_NE(manager, nullptr) << "not in the menu";
    return *manager;
  }
  const Engine::UI::Node& Find(std::string_view name) {
    const Engine::UI::Node* node = app_.Presentation().Layer(Engine::UiLayer::Windows).Find(name);
    EXPECT_NE(node, nullptr) << name;
    EXPECT_TRUE(node && node->ActiveInHierarchy()) << name << " is not in view";
    return *node;
  }
  // Presses and releases the mouse over the middle of a node, as a player would.
  void Click(std::string_view name) {
    // No window: the canvas keeps its reference size, so canvas units are input pixels.
    ClickAt(Find(name));
  }
  void PressBack() {
    input_->KeyDown(Engine::KeyCode::Escape);
    Step();
    input_->KeyUp(Engine::KeyCode::Escape);
    Step();
  }
};

TEST_F(HeadlessMenuTest, AQuickBattleTileStartsThatBattle) {
  Click("QuickBattleButton");
  ASSERT_EQ(Windows().TopWindow()->Name(), "QuickBattleWindow");
  Click("Town_tdm");
  Step();  // the scene loads at the end of the frame that asked for it
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Town");
  EXPECT_EQ(BattleData::Current().currentGameMode, GameMode::TDM);
  EXPECT_EQ(BattleData::Current().currentMissionNumber, -1);
  EXPECT_EQ(WindowManager::Instance(), nullptr) << "the menu went with its scene";
}

TEST_F(HeadlessMenuTest, TheMenuComesBackAfterTheBattleWithTheNewBalance) {
  Click("QuickBattleButton");
  Click("Warehouse_ffa");
  Step();
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "Warehouse");
  Step(30);
  auto* finish = Engine::World::Current().FindObjectOfType<zn_GameFinish>(true);
  ASSERT_NE(finish, nullptr) << "the battle has its end-of-battle panel";
  const int before = Source::Scripts::Inventory::Currency::Balance();
  finish->CollectData();  // as the match's end does: the battle is paid
  finish->Show();
  const int balance = Source::Scripts::Inventory::Currency::Balance();
  EXPECT_GT(balance, before);
  Step();
  ClickAt(finish->ContinueButton());
  for (int i = 0; i < 120 && Engine::SceneManager::ActiveSceneName() != "MainMenu"; ++i) Step();
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  Step();
  ASSERT_EQ(Windows().TopWindow()->Name(), "MainMenu");
  const auto* coins = app_.Presentation().Layer(Engine::UiLayer::Windows).FindAs<Source::Scripts::UI::CurrencyPanel>("CurrencyPanel");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->CountText().Text(), std::to_string(balance));
}

// The layout editor's bar leaves every touch control in view: the ones the player drags and the
// weapon arrows.
TEST_F(HeadlessMenuTest, TheTouchLayoutBarCoversNoControl) {
  Windows().ShowWindow<Source::Scripts::UI::TouchLayoutWindow>();
  Step(2);
  const Engine::UI::Node* editor = Find("TouchLayoutWindow").Find("Bar");
  ASSERT_NE(editor, nullptr);
  const Engine::UI::Rect bar = editor->WorldRect();
  const Engine::UI::Node* controls = app_.Presentation().Layer(Engine::UiLayer::Hud).Find("TouchControls");
  ASSERT_NE(controls, nullptr);
  ASSERT_GT(controls->ChildCount(), 0u);
  for (std::size_t i = 0; i < controls->ChildCount(); ++i) {
    const Engine::UI::Node& control = controls->Child(i);
    if (!control.ActiveInHierarchy()) continue;
    const Engine::UI::Rect& r = control.WorldRect();
    const bool overlaps = r.min.x < bar.max.x && bar.min.x < r.max.x && r.min.y < bar.max.y && bar.min.y < r.max.y;
    EXPECT_FALSE(overlaps) << control.Name() << " lies under the bar";
  }
}

TEST_F(HeadlessMenuTest, TheBackKeyWalksTheStackDownToTheCloseGameQuestion) {
  Click("OptionsButton");
  Click("ControlsButton");
  ASSERT_EQ(Windows().ShownWindows().size(), 3u);
  PressBack();
  EXPECT_EQ(Windows().TopWindow()->Name(), "OptionsWindow");
  PressBack();
  EXPECT_EQ(Windows().TopWindow()->Name(), "MainMenu");
  PressBack();
  ASSERT_EQ(Windows().TopWindow()->Name(), "ConfirmWindow");
  EXPECT_TRUE(Windows().ShownWindows().front()->IsVisible()) << "the menu stays in view under the question";
  Click("NoButton");
  EXPECT_EQ(Windows().TopWindow()->Name(), "MainMenu");
  EXPECT_FALSE(app_.QuitRequested());
  PressBack();
  Click("YesButton");
  EXPECT_TRUE(app_.QuitRequested());
}

}  // namespace
}  // namespace Korvex
