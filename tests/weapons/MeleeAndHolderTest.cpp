// The knife, hand grenades, the launcher and the weapon holder: quick knife and quick grenade from
// another weapon, the launcher from the grenade button, switching with hide and draw times.
#include <gtest/gtest.h>

#include "GunFixture.h"
#include "inventory/InventorySystem.h"

namespace {

using Source::Scripts::Inventory::InventorySystem;
using Testing::GunFixture;
using Testing::TargetBox;

// The tests press virtual buttons, let scripted frames pass, then read three things: the damage a
// target recorded, the ammunition counts and the holder's current gun. Most waits are summed from
// the weapons' own timings plus a small margin, so they follow a changed preset instead of relying
// on fixed durations. The grenade tests also draw on the inventory singleton, whose stock has to
// be filled before a grenade or the launcher is used.
constexpr int kMachineGun = 8;
constexpr int kPistol = 15;
constexpr int kKnife = 4;
constexpr int kGrenade = 12;

class HolderTest : public GunFixture {};

TEST_F(HolderTest, KnifeDealsItsLevelDamageWithinReachOncePerSwing) {
  zn_Gun& knife = Draw(kKnife);
  knife.extraDamage = 30;  // ignored by the knife
  // The box is 1 m deep, so its near face is only 0.5 m from the eye.
  TargetBox& near = Target(1.0f);
  Tap("Fire");
  ASSERT_EQ(near.damage.size(), 1u);
  EXPECT_EQ(near.damage[0], knife.CurrentUpgrade.Damage);
  Tap("Fire");  // the swing still blocks new ones
  EXPECT_EQ(near.damage.size(), 1u);
  // The swing time has to run out first, or the next press would be swallowed like the one before
  // it.
  Seconds(knife.Info.FireRate);
  Tap("Fire");
  EXPECT_EQ(near.damage.size(), 2u);

  // The near box has to go, otherwise it would stand in front of the far one and take the swing
  // itself.
  Engine::Destroy(near.gameObject());
  // The centre lies one metre past the reach, so the near face is still half a metre out: a range
  // of 2 gives a box from 2.5 to 3.5.
  TargetBox& far = Target(static_cast<float>(knife.Info.Range) + 1.0f);
  Seconds(knife.Info.FireRate);
  Tap("Fire");
  EXPECT_TRUE(far.damage.empty());
}

TEST_F(HolderTest, KnifeOnABotHeadBoxIsExactlyOneHundred) {
  zn_Gun& knife = Draw(kKnife);
  TargetBox& head = Target(1.0f, true);
  Tap("Fire");
  ASSERT_EQ(head.damage.size(), 1u);
  EXPECT_EQ(head.damage[0], 100);
  // Shows that the 100 comes from the head rule. If the knife's level damage were also 100, the
  // check above would prove nothing.
  EXPECT_NE(knife.CurrentUpgrade.Damage, 100);
}

TEST_F(HolderTest, QuickKnifeSwingsAndDrawsTheRifleAgain) {
  zn_Gun& rifle = Draw(kMachineGun);
  // The quick knife is taken from this slot, not from the carried weapons, so it is created
  // without being drawn.
  Manager().KnifeGun = Manager().CreateWeapon(kKnife);
  TargetBox& target = Target(1.5f);
  Tap("Knife");
  EXPECT_EQ(target.damage.size(), 1u);
  EXPECT_FALSE(rifle.gameObject().ActiveSelf());
  // The swing and the rifle's draw follow each other, so both times are added. The knife has no
  // hide time in this sum.
  Seconds(Manager().KnifeGun->presets.timings.knife + rifle.presets.timings.draw + 0.1f);
  EXPECT_FALSE(Manager().KnifeGun->gameObject().ActiveSelf());
  EXPECT_TRUE(rifle.gameObject().ActiveSelf());
  EXPECT_EQ(Manager().CurrentGun, &rifle);
  EXPECT_TRUE(rifle.CanFire);
}

TEST_F(HolderTest, QuickGrenadeThrowsOneBurstingGrenadeAndRefillsTheHand) {
  zn_Gun& rifle = Draw(kMachineGun);
  InventorySystem::Instance().AddGrenades(2);
  InventorySystem::Instance().EquipGrenadeInBattle();
  zn_Gun* grenade = Manager().CreateWeapon(kGrenade);
  Manager().GrenadeGun = grenade;
  // Reserve and stock are read after equipping and creating the grenade, so the differences
  // checked below come from the throw alone.
  const int reserve = grenade->numberOfClips();
  const int stock = InventorySystem::Instance().GrenadesCount();
  // A tall box the grenade meets and drops beside.
  TargetBox& target = Target(5.0f);
  // The box is 2 m tall and centred at 1 m, so it stands on the floor and reaches above the 1.6 m
  // eye line. Its near face is at 4.5 m.
  target.transform().SetPosition({0.0f, 1.0f, 5.0f});
  auto* box = target.gameObject().GetComponent<Engine::BoxCollider>();
  box->size = {2.0f, 2.0f, 1.0f};
  box->RefreshShape();
  Tap("QuickGrenade");
  Seconds(grenade->presets.timings.grenadeFire + grenade->presets.timings.draw + 0.1f);
  EXPECT_EQ(InventorySystem::Instance().GrenadesCount(), stock - 1);
  // The thrown grenade is replaced from the reserve: one in the hand before and after, one fewer
  // in reserve.
  EXPECT_EQ(grenade->bulletsLeft(), 1);
  EXPECT_EQ(grenade->numberOfClips(), reserve - 1);
  EXPECT_FALSE(grenade->gameObject().ActiveSelf());
  EXPECT_EQ(Manager().CurrentGun, &rifle);
  EXPECT_TRUE(rifle.gameObject().ActiveSelf());
  // The fuse: whole seconds after the release.
  Seconds(static_cast<float>(grenade->presets.grenade.TimeToExploit) + 0.5f);
  // A bot within the radius and in sight takes the whole damage.
  ASSERT_EQ(target.damage.size(), 1u);
  EXPECT_EQ(target.damage[0], grenade->CurrentUpgrade.Damage);
}

TEST_F(HolderTest, TheLastHandGrenadeReturnsToTheWeaponBefore) {
  zn_Gun& pistol = Draw(kPistol);
  InventorySystem::Instance().AddGrenades(3);
  zn_Gun& grenade = Draw(kGrenade);
  // With no reserve the grenade in the hand is the last one, so the holder has to change weapon
  // instead of refilling the hand.
  grenade.ammo.numberOfClips = 0;
  std::vector<GunType> reports;
  // The callback writes to the vector by reference, so the vector is declared first and outlives
  // the subscription.
  auto reported = Manager().feedback.ShotReported.Subscribe([&](GunType type, Engine::Vector3) { reports.push_back(type); });
  Button("Fire", true);
  Frames(2);
  Button("Fire", false);  // ready on press, thrown on release
  Frames(1);
  EXPECT_TRUE(grenade.grenadeFired);
  EXPECT_TRUE(reports.empty());  // still in the hand
  // Three phases run in turn: the throw, putting the empty hand away, and drawing the pistol.
  Seconds(grenade.presets.timings.grenadeFire + grenade.presets.timings.hide + pistol.presets.timings.draw + 0.2f);
  EXPECT_EQ(reports, std::vector<GunType>{GunType::Grenade});  // once, as it left the hand
  EXPECT_EQ(grenade.bulletsLeft(), 0);
  EXPECT_EQ(Manager().CurrentGun, &pistol);
}

TEST_F(HolderTest, TheGrenadeButtonDrawsTheLauncherWhileTheStockAllowsIt) {
  InventorySystem::Instance().AddGrenades(1);
  // Two carried weapons and the launcher, as a battle arms its player.
  zn_GunManager::Arm(Manager().gameObject(), *Manager().PlayerCamera(), *Manager().WeaponCamera(),
                     *Manager().playerRoot, false);
  Seconds(1.0f);
  // Whatever weapon the arming left drawn is remembered, because the holder must come back to it
  // once the launcher is empty.
  zn_Gun* first = Manager().CurrentGun.Get();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Manager().LauncherGun);
  zn_Gun& launcher = *Manager().LauncherGun;
  Tap("Launcher");
  WaitUntilDrawn(launcher);
  EXPECT_TRUE(Manager().isWithGrenade);
  TargetBox& target = Target(10.0f);
  Seconds(launcher.Info.FireRate);
  // The number of rounds is read before firing and sets both the number of presses and the number
  // of reports expected.
  const int rounds = launcher.bulletsLeft();
  int reports = 0;
  auto reported = Manager().feedback.ShotReported.Subscribe([&](GunType type, Engine::Vector3) {
    EXPECT_EQ(type, GunType::Launcher);
    ++reports;
  });
  int shots = rounds;
  while (shots-- > 0) {
    Tap("Fire");
    // The extra 0.05 s puts each press clearly after the fire rate, so none is refused and the
    // report count can match exactly.
    Seconds(launcher.Info.FireRate + 0.05f);
  }
  // Gives the last round time to fly and burst, and the holder time to switch back.
  Seconds(1.0f);
  EXPECT_FALSE(target.damage.empty());
  EXPECT_EQ(reports, rounds);
  EXPECT_EQ(launcher.bulletsLeft(), 0);
  EXPECT_FALSE(InventorySystem::Instance().IsHaveGrenadesInBattle());
  EXPECT_EQ(Manager().CurrentGun, first);
  // With the stock used up, asking for the launcher directly is refused too.
  EXPECT_FALSE(Manager().DrawLauncher());
}

TEST_F(HolderTest, SwitchingTakesHideThenDrawAndWraps) {
  zn_Gun& rifle = Draw(kMachineGun);
  zn_Gun& pistol = Draw(kPistol);
  // The pistol is the last of two carried weapons, so the next index wraps from 1 to 0, the rifle.
  EXPECT_EQ(Manager().SwitchNext(), 0);
  Seconds(pistol.presets.timings.hide - 0.05f);
  EXPECT_EQ(Manager().CurrentGun, &pistol);  // still putting it away
  // Now 0.05 s past the end of the hide, so the rifle is current but its draw has barely begun.
  Seconds(0.1f);
  EXPECT_EQ(Manager().CurrentGun, &rifle);
  EXPECT_FALSE(rifle.CanFire);  // drawing
  Seconds(rifle.presets.timings.draw);
  EXPECT_TRUE(rifle.CanFire);
  EXPECT_EQ(Manager().PreviousGun, &pistol);
  // Wraps the other way: the weapon before index 0 is the last one, the pistol.
  Tap("SwitchPrevious");
  WaitUntilDrawn(pistol);
  EXPECT_EQ(Manager().CurrentGun, &pistol);
}

}  // namespace
