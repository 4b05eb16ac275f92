// The reward path's pop-ups in the menu: one per granted reward, each after the player closed the
// one before, and nothing outside the menu scene.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "inventory/Currency.h"
#include "menus/RewardPopup.h"
#include "progression/RewardGranting.h"

namespace Source::Scripts::UI {
namespace {

// Grants rewards in a menu scene and follows the pop-ups as a player would, reading the window on
// top and closing it with its own button. The window templates are registered in the constructor
// because OpenMenu builds the scene from them. Frames run between a click and the next check, so
// that the closed window can give way to the next reward.
class RewardPopupTest : public Testing::MenuFixture {
 protected:
  RewardPopupTest() { UsePlainBottomWithRewardPopups(); }
  // Null both when no window is open and when the top one is of another kind, so a null result
  // means that no reward pop-up is on top.
  RewardPopup* TopPopup() { return dynamic_cast<RewardPopup*>(WindowManager::Instance()->TopWindow()); }
};

TEST_F(RewardPopupTest, EachRewardShowsItsPopupAfterThePreviousOneClosed) {
  OpenMenu();
  // Counts runs of the sequence's closing action: it has to stay 0 after the first pop-up and
  // reach exactly 1 after the last, not once for each reward.
  int closed = 0;
  Reward::RewardManager::Instance().ShowingRewards([&] { ++closed; }, "Well done",
                                                   {RewardItem{ItemType::Coins, 0, 300}, RewardItem{ItemType::Armor, 0, 2}});
  Frames(1);
  ASSERT_NE(TopPopup(), nullptr);
  EXPECT_EQ(TopPopup()->CountText().Text(), "+300");
  EXPECT_EQ(TopPopup()->MessageText().Text(), "Well done");
  ASSERT_TRUE(Click(TopPopup()->CloseButton()));
  Frames(1);
  ASSERT_NE(TopPopup(), nullptr) << "the second reward follows";
  EXPECT_EQ(TopPopup()->CountText().Text(), "+2");
  EXPECT_EQ(closed, 0) << "the sequence's action waits for its last pop-up";
  ASSERT_TRUE(Click(TopPopup()->CloseButton()));
  Frames(2);
  EXPECT_EQ(TopPopup(), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(RewardPopupTest, ACountOfZeroHidesTheCountLine) {
  OpenMenu();
  // Opened directly rather than through the reward manager, with a zero count and an empty
  // message, so both lines have to be hidden instead of showing "+0" or a blank.
  RewardPopup::TryShowWindow(RewardItem{ItemType::Weapon, 2, 0}, 0, {});
  ASSERT_NE(TopPopup(), nullptr);
  EXPECT_FALSE(TopPopup()->CountText().ActiveSelf());
  EXPECT_FALSE(TopPopup()->MessageText().ActiveSelf());
}

// A weapon and a weapon's parts show the weapon's silhouette instead of the kind's icon; the next
// reward in the same window shows its icon again.
TEST_F(RewardPopupTest, AWeaponOrItsPartsShowTheWeaponsPictureAndTheNextRewardItsIcon) {
  OpenMenu();
  for (const ItemType kind : {ItemType::Weapon, ItemType::WeaponPart}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The coins come second on purpose: they reuse the window the weapon just changed, so a
    // picture left on or an icon left off would show here.
    Reward::RewardManager::Instance().ShowingRewards({}, {}, {RewardItem{kind, 2, 5}, RewardItem{ItemType::Coins, 0, 300}});
    Frames(1);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_TRUE(TopPopup()->WeaponPicture().ActiveSelf());
    EXPECT_GT(TopPopup()->WeaponPicture().ChildCount(), 0u) << "the silhouette is drawn from its parts";
    EXPECT_FALSE(TopPopup()->Icon().ActiveSelf());
    ASSERT_TRUE(Click(TopPopup()->CloseButton()));
    Frames(1);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->CountText().Text(), "+300");
    EXPECT_FALSE(TopPopup()->WeaponPicture().ActiveSelf());
    EXPECT_TRUE(TopPopup()->Icon().ActiveSelf());
    ASSERT_TRUE(Click(TopPopup()->CloseButton()));
    Frames(2);
    // The next kind has to start with no pop-up open, or its first check could read a window left
    // over from this round.
    ASSERT_EQ(TopPopup(), nullptr);
  }
}

TEST_F(RewardPopupTest, GrantingOutsideTheMenuShowsNothing) {
  // This scene has a window manager as well, so the empty stack at the end comes from being
  // outside the menu and not from having nowhere to show a window.
  Engine::SceneManager::Register("Town", [] { Engine::GameObject::Create("WindowManager").AddComponent<WindowManager>(); });
  Engine::SceneManager::LoadSceneImmediate("Town");
  Frames(1);
  Reward::RewardManager::Instance().AddRewardToUser(ItemType::Coins, 0, 50);
  Frames(2);
  EXPECT_FALSE(WindowManager::Instance()->IsHaveTopWindow());
}

}  // namespace
}  // namespace Source::Scripts::UI
