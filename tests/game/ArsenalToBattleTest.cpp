// The whole game headless, played with the mouse from the main menu: the arsenal buys a weapon and
// its pop-up is closed, the mission window starts the first mission, and the battle's player
// carries the weapon just bought.
#include <gtest/gtest.h>

#include <memory>

#include "TestLaunch.h"
#include "game/GameApp.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "match/zn_GameManager.h"
#include "menus/WindowManager.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Node.h"
#include "support/TempDir.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

class ArsenalToBattleTest : public ::testing::Test {
 protected:
  ArsenalToBattleTest() {
    LaunchSettings settings = TestLaunchSettings(data_.Path(), 11);
    settings.firstScene = "MainMenu";
    app_ = std::make_unique<GameApp>(settings);
    app_->Boot();
    auto backend = std::make_unique<Engine::ScriptedInput>();
    input_ = backend.get();
    app_->Loop().AddSystem(Engine::InputSystem::Start(std::move(backend)));
    Step(2);
  }
  ~ArsenalToBattleTest() override {
    app_->Loop().RemoveSystem(Engine::InputSystem::Instance());
    app_->Shutdown();
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Step(1.0f / 60.0f);
  }
  // The last node of that name in view on the window layer or above (the one drawn on top).
  const Engine::UI::Node* Visible(std::string_view name) {
    const Engine::UI::Node* found = nullptr;
    for (Engine::UiLayer layer : {Engine::UiLayer::Windows, Engine::UiLayer::Popups}) {
      if (const Engine::UI::Node* node = InView(app_->Presentation().Layer(layer), name)) found = node;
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
    const glm::vec2 centre = node->WorldRect().Center();
    input_->MouseMoveTo({centre.x, centre.y});
    input_->MouseDown(Engine::MouseButton::Left);
    Step(1);
    input_->MouseUp(Engine::MouseButton::Left);
    Step(2);
  }
  static std::string TopWindow() {
    auto* manager = Source::Scripts::UI::WindowManager::Instance();
    return manager && manager->TopWindow() ? std::string(manager->TopWindow()->Name()) : std::string();
  }

  Testing::TempDir data_;
  std::unique_ptr<GameApp> app_;
  Engine::ScriptedInput* input_ = nullptr;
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
