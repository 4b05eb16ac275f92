// The whole game headless, played with the mouse from the main menu: the arsenal buys a weapon and
// its pop-up is closed, the mission window starts the first mission, and the battle's player
// carries the weapon just bought.
#include <gtest/gtest.h>

#include "ScriptedGameTest.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "match/zn_GameManager.h"
#include "menus/WindowManager.h"
#include "platform/core/Scenes.h"
#include "platform/presentation/Presentation.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

class ArsenalToBattleTest : public ScriptedGameTest {
 protected:
  ArsenalToBattleTest() : ScriptedGameTest(11, "MainMenu") { Step(2); }

  // The last node of that name in view on the window layer or above (the one drawn on top).
  const Engine::UI::Node* Visible(std::string_view name) {
    const Engine::UI::Node* found = nullptr;
    for (Engine::UiLayer layer : {Engine::UiLayer::Windows, Engine::UiLayer::Popups}) {
      if (const Engine::UI::Node* node = InView(app_.Presentation().Layer(layer), name)) found = node;
    }
    return found;
  }
  static const Engine::UI::Node* InView(const Engine::UI::Node& node, std::string_view name) {
    if (!node.ActiveSelf()) return nullptr;
    const Engine::UI::Node* found = node.Name() == name ? &node : nullptr;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      if (const Engine::UI::Node* child = InView(node.Child(i), name)) found = child;
    }
    return found;
  }
  void Click(std::string_view name) {
    const Engine::UI::Node* node = Visible(name);
    ASSERT_NE(node, nullptr) << name << " is not in view";
    ClickAt(*node);
    Step();  // a window opened by the click lays itself out
  }
  static std::string TopWindow() {
    auto* manager = Source::Scripts::UI::WindowManager::Instance();
    return manager && manager->TopWindow() ? std::string(manager->TopWindow()->Name()) : std::string();
  }
};

TEST_F(ArsenalToBattleTest, TheWeaponBoughtInTheArsenalGoesIntoTheMission) {
  ASSERT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
  Source::Scripts::Inventory::Currency::SetBalance(5000);
  ASSERT_NO_FATAL_FAILURE(Click("ArsenalButton"));
  ASSERT_EQ(TopWindow(), "ArsenalWindow");
  ASSERT_NO_FATAL_FAILURE(Click("item Weapon_2"));
  ASSERT_NO_FATAL_FAILURE(Click("BuyOrUpgrade"));
  EXPECT_EQ(TopWindow(), "RewardPopup");
  ASSERT_NO_FATAL_FAILURE(Click("OkButton"));
  EXPECT_EQ(TopWindow(), "ArsenalWindow");
  EXPECT_EQ(Source::Scripts::Inventory::InventorySystem::Instance().GetItemInSlot(GunSlot::Primary)->id, 2);
  EXPECT_EQ(Source::Scripts::Inventory::Currency::Balance(), 2500);

  // Back to the main menu and into the first mission.
  ASSERT_NO_FATAL_FAILURE(Click("CloseButton"));
  ASSERT_EQ(TopWindow(), "MainMenu");
  ASSERT_NO_FATAL_FAILURE(Click("MissionsButton"));
  ASSERT_EQ(TopWindow(), "MissionWindow");
  ASSERT_NO_FATAL_FAILURE(Click("Mission 1"));
  Step(10);
  ASSERT_NE(Engine::SceneManager::ActiveSceneName(), "MainMenu") << "the mission's battle scene loads";
  zn_GameManager* match = zn_GameManager::Instance();
  ASSERT_NE(match, nullptr);
  ASSERT_TRUE(match->LocalPlayer);
  const auto* weapons = match->LocalPlayer.Get()->GetComponentInChildren<zn_GunManager>();
  ASSERT_NE(weapons, nullptr);
  bool carried = false;
  for (const auto& gun : weapons->PlayerEquip) carried = carried || (gun && gun.Get()->GunID == 2);
  EXPECT_TRUE(carried) << "the player carries the bought weapon";
}

}  // namespace
}  // namespace Korvex
