// The phone HUD's weapon switch arrows over the real weapon holder.
#include <gtest/gtest.h>

#include "catalogue/WeaponData.h"
#include "platform/core/GameObject.h"
#include "touch/zn_WeaponMobileSwitcher.h"
#include "weapons/GunFixture.h"

namespace {

class SwitcherTest : public Testing::GunFixture {};

TEST_F(SwitcherTest, ThreeTimesNextWithThreeWeaponsShowsTheFirstAgain) {
  zn_WeaponMobileSwitcher& switcher = Engine::GameObject::Create("Switcher").AddComponent<zn_WeaponMobileSwitcher>();
  switcher.ChangeWeapon(true);  // no holder yet: nothing
  EXPECT_TRUE(switcher.PreviewImage.empty());

  const int ids[] = {8, 1, 0};
  for (int id : ids) Draw(id);
  Manager().ChangeCurrentWeaponTo(Manager().PlayerEquip.front().Get());
  switcher.Bind(Manager());
  Seconds(2.0f);
  const std::string first = WeaponData::GetWeapon(ids[0]).flatIcon;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(switcher.PreviewImage, first);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    switcher.ChangeWeapon(true);
    shown.push_back(switcher.PreviewImage);
    Seconds(2.0f);  // the hide and draw of the switch
  }
  EXPECT_EQ(shown, (std::vector<std::string>{WeaponData::GetWeapon(ids[1]).flatIcon,
                                             WeaponData::GetWeapon(ids[2]).flatIcon, first}));
  switcher.ChangeWeapon(false);
  EXPECT_EQ(switcher.PreviewImage, WeaponData::GetWeapon(ids[2]).flatIcon);

  // While the holder is put away (its player fell) the arrows change nothing.
  Seconds(2.0f);
  const zn_Gun* drawn = Manager().CurrentGun.Get();
  Manager().gameObject().SetActive(false);
  switcher.ChangeWeapon(true);
  EXPECT_EQ(switcher.PreviewImage, WeaponData::GetWeapon(ids[2]).flatIcon);
  EXPECT_EQ(Manager().CurrentGun.Get(), drawn);
}

}  // namespace
