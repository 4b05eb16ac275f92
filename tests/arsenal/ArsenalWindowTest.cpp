// The arsenal window driven by the mouse: choosing a tile, buying and upgrading with their pop-ups,
// equipping, the tabs and the weapon turning on its stand.
#include <gtest/gtest.h>

#include "arsenal/ArsenalItemUI.h"
#include "arsenal/ArsenalWindow.h"
#include "inventory/Currency.h"
#include "inventory/InventorySystem.h"
#include "localization/LocalizationController.h"
#include "menus/MenuFixture.h"
#include "menus/MenuLook.h"
#include "platform/core/Transform.h"
#include "platform/render/Components.h"

namespace {

using namespace Source::Scripts::UI::Windows::Arsenal;
using Source::Scripts::Inventory::Currency;
using Source::Scripts::Inventory::InventoryItem;
using Source::Scripts::Inventory::InventorySystem;

class ArsenalWindowTest : public Testing::MenuFixture {
 protected:
  ArsenalWindowTest() {
    UsePlainBottomWithRewardPopups();
    Source::Scripts::UI::WindowTemplates::Add<ArsenalWindow>();
  }

  ArsenalWindow& Open() {
    OpenMenu();
    ArsenalWindow::ShowWindow();
    Frames(1);
    return *Manager().GetWindowByType<ArsenalWindow>();
  }
  static const Engine::UI::Node& Find(const ArsenalWindow& window, std::string_view name) {
    const Engine::UI::Node* node = window.Root().Find(name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  static InventoryItem* Record(int id) {
    InventoryItem* item = nullptr;
    InventorySystem::Instance().TryGetItem(id, item);
    return item;
  }
};

TEST_F(ArsenalWindowTest, BuyUpgradeAndEquipWithTheMouse) {
  Currency::SetBalance(3000);
  ArsenalWindow& arsenal = Open();
  ASSERT_EQ(TopName(), "ArsenalWindow");
  EXPECT_TRUE(arsenal.Stage()->Rotator() != nullptr);

  // Choose weapon 2 (not owned) and buy it for its 500 coins.
  ASSERT_TRUE(Click(Find(arsenal, "item Weapon_2")));
  EXPECT_EQ(arsenal.Model().Selected()->id(), 2);
  EXPECT_EQ(arsenal.Stage()->ShownWeapon(), 2);
  ASSERT_TRUE(Click(Find(arsenal, "BuyOrUpgrade")));
  EXPECT_EQ(Currency::Balance(), 2500);
  ASSERT_NE(Record(2), nullptr);
  EXPECT_TRUE(Record(2)->isHaveItem);
  EXPECT_EQ(InventorySystem::Instance().GetItemInSlot(GunSlot::Primary)->id, 2) << "a bought weapon is equipped";
  EXPECT_EQ(TopName(), "RewardPopup");
  ASSERT_TRUE(ClosePopup());
  EXPECT_EQ(TopName(), "ArsenalWindow");
  EXPECT_FALSE(Find(arsenal, "Equip").ActiveSelf()) << "equipped already";

  // Parts arrive; the upgrade shows, costs the next level's 1000 coins and spends the parts.
  InventorySystem::Instance().AddWeaponParts(2, 10);
  ASSERT_TRUE(Click(Find(arsenal, "item Weapon_2")));
  ASSERT_TRUE(Find(arsenal, "BuyOrUpgrade").ActiveSelf());
  ASSERT_TRUE(Click(Find(arsenal, "BuyOrUpgrade")));
  EXPECT_EQ(Currency::Balance(), 1500);
  EXPECT_EQ(Record(2)->currentTierNumber, 2);
  EXPECT_EQ(Record(2)->currentPartsCount, 0);

  // Back to the start weapon with its equip button.
  ASSERT_TRUE(Click(Find(arsenal, "item Weapon_8")));
  ASSERT_TRUE(Click(Find(arsenal, "Equip")));
  EXPECT_EQ(InventorySystem::Instance().GetItemInSlot(GunSlot::Primary)->id, 8);
  EXPECT_FALSE(Record(2)->isEquipped);
}

TEST_F(ArsenalWindowTest, TabsAndEquippedSlotsChooseTheSlot) {
  ArsenalWindow& arsenal = Open();
  EXPECT_EQ(arsenal.Model().CurrentTab(), GunSlot::Primary);
  EXPECT_TRUE(Find(arsenal, "item Weapon_8").ActiveInHierarchy());
  ASSERT_TRUE(Click(Find(arsenal, "ui.arsenal.secondary")));
  EXPECT_EQ(arsenal.Model().CurrentTab(), GunSlot::Secondary);
  EXPECT_EQ(arsenal.Model().Selected()->id(), 15);
  EXPECT_TRUE(Find(arsenal, "item Weapon_15").ActiveInHierarchy());
  ASSERT_TRUE(Click(Find(arsenal, "PrimaryEquipped")));
  EXPECT_EQ(arsenal.Model().CurrentTab(), GunSlot::Primary);
}

TEST_F(ArsenalWindowTest, TheLastLevelForTooFewCoinsShowsAPassingMessage) {
  Currency::SetBalance(29999);
  ArsenalWindow& arsenal = Open();
  ASSERT_TRUE(Click(Find(arsenal, "item Weapon_2")));
  ASSERT_TRUE(Click(Find(arsenal, "BuyMax")));
  const Engine::UI::Node& message = Find(arsenal, "PassingMessage");
  EXPECT_TRUE(message.ActiveSelf());
  EXPECT_EQ(Currency::Balance(), 29999);
  Seconds(2.1f);
  EXPECT_FALSE(message.ActiveSelf()) << "the message passes after two seconds";
}

TEST_F(ArsenalWindowTest, DraggingTheStandTurnsTheWeapon) {
  ArsenalWindow& arsenal = Open();
  const Engine::UI::Node& stand = Find(arsenal, "WeaponView");
  const Engine::GameObject* weapon = Engine::GameObject::Find("ArsenalWeapon");
  const Engine::Ref<Engine::GameObject> stage = Engine::GameObject::Find("ArsenalStage");
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(stage);
  const float before = weapon->transform().LocalEulerAngles().y;
  const glm::vec2 centre = stand.WorldRect().Center();
  input_->MouseMoveTo({centre.x, centre.y});
  input_->MouseDown(Engine::MouseButton::Left);
  Frames(1);
  input_->MouseMoveTo({centre.x + 60, centre.y});
  Frames(2);
  input_->MouseUp(Engine::MouseButton::Left);
  Frames(1);
  EXPECT_GT(std::abs(weapon->transform().LocalEulerAngles().y - before), 5.0f);

  // Another window over the arsenal hides the stand with it.
  Manager().HideWindow(&arsenal);
  Frames(1);
  ASSERT_TRUE(stage);
  EXPECT_FALSE(stage.Get()->ActiveSelf());
}

// The menu's canvas keeps its width on a 4:3 screen, so the free area between the list and the
// details is as wide a share of the screen as on 16:9: the weapon on the stand keeps its share too,
// instead of growing under the panels.
TEST_F(ArsenalWindowTest, TheWeaponKeepsItsShareOfTheScreenWidthOnANarrowerScreen) {
  const Engine::Render::Viewport wide = Engine::Render::Camera::ScreenSize();
  ASSERT_NEAR(wide.Aspect(), 16.0f / 9.0f, 0.01f);
  ArsenalWindow& arsenal = Open();
  // Where the weapon's middle and a point a metre along its length show, as shares of the width.
  const auto shares = [] {
    const Engine::GameObject* eye = Engine::GameObject::Find("ArsenalCamera");
    const Engine::GameObject* weapon = Engine::GameObject::Find("ArsenalWeapon");
    EXPECT_NE(eye, nullptr);
    EXPECT_NE(weapon, nullptr);
    if (!eye || !weapon) return glm::vec2(0.0f);
    const auto* camera = eye->GetComponent<Engine::Render::Camera>();
    const Engine::Vector3 middle = weapon->transform().Position();
    return glm::vec2(camera->WorldToViewportPoint(middle).x,
                     camera->WorldToViewportPoint(middle + Engine::Vector3(1.0f, 0.0f, 0.0f)).x);
  };
  const glm::vec2 onWide = shares();
  Manager().HideWindow(&arsenal);
  Frames(1);
  Engine::Render::Camera::SetScreenSize({1024, 768});
  ArsenalWindow::ShowWindow();
  Frames(1);
  const glm::vec2 onNarrow = shares();
  Engine::Render::Camera::SetScreenSize(wide);
  EXPECT_NEAR(onNarrow.x, onWide.x, 0.005f);
  EXPECT_NEAR(onNarrow.y - onNarrow.x, onWide.y - onWide.x, 0.005f);
}

TEST_F(ArsenalWindowTest, InArabicTheWindowAndItsTilesReadFromTheRight) {
  ArsenalWindow& arsenal = Open();
  const float middle = presentation_->Canvas().Size().x / 2;
  const auto& list = Find(arsenal, "WeaponList");
  const auto& caption = *arsenal.Root().FindAs<Engine::UI::Label>("Caption");
  const auto& grid = Find(arsenal, "Grid");
  ASSERT_GE(grid.ChildCount(), 2u);
  const auto& first = dynamic_cast<const ArsenalItemUI&>(grid.Child(0));
  const auto& second = dynamic_cast<const ArsenalItemUI&>(grid.Child(1));
  const auto expectReading = [&](bool fromTheRight) {
    EXPECT_EQ(list.WorldRect().Center().x > middle, fromTheRight) << "the list's side";
    EXPECT_EQ(caption.PlacedAlign(), fromTheRight ? Engine::UI::TextAlign::Right : Engine::UI::TextAlign::Left);
    EXPECT_EQ(first.WorldRect().Center().x > second.WorldRect().Center().x, fromTheRight) << "the first tile's side";
  };
  expectReading(false);

  // The open window follows the language at its next frame.
  Tavrin::Localization::LocalizationController::Language().SetValue("Arabic");
  Frames(1);
  expectReading(true);
  EXPECT_NEAR(first.WorldRect().max.x, list.WorldRect().max.x, 40.0f) << "the first tile starts at the list's right";
  // A click lands on the tile drawn under the pointer.
  ASSERT_TRUE(Click(second));
  EXPECT_EQ(arsenal.Model().Selected()->id(), second.WeaponId());
  ASSERT_TRUE(Click(first));
  EXPECT_EQ(arsenal.Model().Selected()->id(), first.WeaponId());

  Tavrin::Localization::LocalizationController::Language().SetValue("English");
  Frames(1);
  expectReading(false);
}

}  // namespace
