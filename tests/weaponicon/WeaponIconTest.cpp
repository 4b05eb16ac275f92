/*
 * Builds weapon icons on a bare node and checks which child images end up shown, without rendering
 * anything. One node is taken from a rifle to a grenade and back, comparing image pointers to
 * prove that parts are reused. A second test starts from a node that already holds a foreign
 * child.
 */
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "weaponicon/WeaponIcon.h"

namespace {

using Engine::UI::Image;
using Engine::UI::Node;

WeaponLook LookOf(WeaponForm form) {
  WeaponLook look;
  look.form = form;
  return look;
}

// Keeps child order, which the pointer comparisons rely on. An active child that is not an Image
// would enter the list as null.
std::vector<const Image*> ShownParts(const Node& icon) {
  std::vector<const Image*> shown;
  for (std::size_t i = 0; i < icon.ChildCount(); ++i) {
    if (icon.Child(i).ActiveSelf()) shown.push_back(dynamic_cast<const Image*>(&icon.Child(i)));
  }
  return shown;
}

// A node shows one picture after another (a kill-feed line): the part images are reused, the
// surplus hidden, and nothing of the previous picture (a grenade's round parts) stays on the next.
TEST(WeaponIconTest, ShowingAnotherPictureReusesThePartsAndKeepsNothingOfTheLast) {
  Node icon("Icon");
  BuildWeaponIcon(icon, LookOf(WeaponForm::Rifle));
  const std::vector<const Image*> rifle = ShownParts(icon);
  // The rifle must need more parts than the grenade's four, or there would be no surplus to hide.
  ASSERT_GT(rifle.size(), 4u);

  BuildWeaponIcon(icon, LookOf(WeaponForm::Grenade));
  const std::vector<const Image*> grenade = ShownParts(icon);
  ASSERT_EQ(grenade.size(), 4u);
  EXPECT_EQ(icon.ChildCount(), rifle.size()) << "no image made while the node has enough";
  for (std::size_t i = 0; i < grenade.size(); ++i) EXPECT_EQ(grenade[i], rifle[i]);
  EXPECT_TRUE(grenade[0]->sprite.Valid()) << "the grenade's body is round";

  BuildWeaponIcon(icon, LookOf(WeaponForm::Rifle));
  const std::vector<const Image*> again = ShownParts(icon);
  ASSERT_EQ(again.size(), rifle.size());
  for (const Image* part : again) EXPECT_FALSE(part->sprite.Valid()) << "a rifle's parts are flat boxes";
}

TEST(WeaponIconTest, AChildThatIsNoPartIsRemoved) {
  Node icon("Icon");
  icon.AddChild<Node>("Label");
  BuildWeaponIcon(icon, LookOf(WeaponForm::Knife));
  for (std::size_t i = 0; i < icon.ChildCount(); ++i) EXPECT_NE(dynamic_cast<const Image*>(&icon.Child(i)), nullptr);
  // On a fresh picture every remaining child is in use, so none is left hidden.
  EXPECT_EQ(ShownParts(icon).size(), icon.ChildCount());
}

}  // namespace
