// Reloads: the arithmetic of both ammunition kinds, refusals, cancelling by a fire press, resuming
// after the weapon was put away, shell-by-shell reloads, and ammunition kits.
#include <gtest/gtest.h>

#include "GunFixture.h"
#include "match/zn_UIReferences.h"
#include "weapons/GunAmmo.h"

namespace {

using Testing::GunFixture;

// The arithmetic is checked first on bare ammunition objects, without a battle. The other tests
// draw real weapons, write the ammunition fields directly to reach a starting state, and then
// reload by button, by a direct call or by a raised kit event. Most waits add up the phases of the
// reload, so a count read after one tells which phase has finished.
constexpr int kMachineGun = 8;
constexpr int kPistol = 15;
constexpr int kShotgun = 1;
constexpr int kKnife = 4;

TEST(GunAmmoTest, ReloadAndPickUpArithmeticOfBothKinds) {
  struct Case {
    const char* name;
    AmmunitionType kind;
    int left, reserve;
    int afterLeft, afterReserve;
  };
  // Loose bullets fill only the gap: 50 - 12 = 38 are wanted, so a reserve of 20 gives 32 and 0,
  // and a reserve of 100 gives 50 and 62. A clip replaces the whole magazine, so the count goes to
  // 50 and the reserve from 20 to 19.
  for (const Case c : {Case{"bullets", AmmunitionType::Bullets, 12, 20, 32, 0},
                       Case{"bullets plenty", AmmunitionType::Bullets, 12, 100, 50, 62},
                       Case{"clips", AmmunitionType::Clips, 12, 20, 50, 19}}) {
    GunAmmo ammo;
    ammo.AmmoType = c.kind;
    ammo.bulletsPerClip = 50;
    ammo.bulletsLeft = c.left;
    ammo.numberOfClips = c.reserve;
    ammo.SpendClip();  // the start of a magazine reload
    ammo.RefillMagazine();
    EXPECT_EQ(ammo.bulletsLeft, c.afterLeft) << c.name;
    EXPECT_EQ(ammo.numberOfClips, c.afterReserve) << c.name;
  }

  GunAmmo clips;
  clips.AmmoType = AmmunitionType::Clips;
  clips.numberOfClips = 9;
  clips.maxNumberOfClips = 10;
  // 9 + 2 would be 11, but clips are capped at the maximum of 10.
  clips.PickUp(GunType::Machinegun, 0, 2, 0);
  EXPECT_EQ(clips.numberOfClips, 10);

  GunAmmo bullets;
  bullets.bulletsPerClip = 30;
  bullets.numberOfClips = 290;
  bullets.maxNumberOfClips = 10;
  // 5 loose bullets plus 2 clips of 30 make 65, and 290 + 65 = 355. The maximum of 10 counts clips
  // and does not limit loose bullets.
  EXPECT_EQ(bullets.PickUp(GunType::Machinegun, 5, 2, 0), 65);
  EXPECT_EQ(bullets.numberOfClips, 355);  // no cap
  GunAmmo grenades;
  grenades.numberOfClips = 1;
  // A grenade takes only the last amount: 1 + 3 = 4, with the 30 and the 2 ignored.
  EXPECT_EQ(grenades.PickUp(GunType::Grenade, 30, 2, 3), 3);
  EXPECT_EQ(grenades.numberOfClips, 4);
}

class ReloadTest : public GunFixture {};

TEST_F(ReloadTest, ReloadIsRefusedWhenFullWithoutReserveAndWhileRunning) {
  zn_Gun& gun = Draw(kMachineGun);
  EXPECT_FALSE(gun.m_CanReload());  // full
  gun.ammo.bulletsLeft = 3;
  EXPECT_TRUE(gun.m_CanReload());
  const int reserve = gun.numberOfClips();
  gun.ammo.numberOfClips = 0;
  EXPECT_FALSE(gun.m_CanReload());
  // Asked anyway, a reload without reserve ends at once and gives the weapon back.
  gun.Reload(0.2f);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_TRUE(gun.CanFire);
  // The reserve has to be restored, or the button press below would be refused as well.
  gun.ammo.numberOfClips = reserve;
  Tap("Reload");
  EXPECT_TRUE(gun.isReloading);
  EXPECT_FALSE(gun.m_CanReload());
}

TEST_F(ReloadTest, FirePressCancelsAReloadWithRoundsLeftAndOnlyClicksWhenEmpty) {
  zn_Gun& gun = Draw(kPistol);
  gun.ammo.bulletsLeft = 4;
  Tap("Reload");
  Seconds(0.5f);
  ASSERT_TRUE(gun.isReloading);
  Tap("Fire");
  EXPECT_FALSE(gun.isReloading);
  // The press that cancels the reload also fires, taking the 4 rounds to 3.
  EXPECT_EQ(gun.bulletsLeft(), 3);

  gun.ammo.bulletsLeft = 0;
  gun.Reload(0.0f);
  Frames(2);
  // With nothing in the magazine there is no shot to cancel for, so the reload has to carry on.
  Tap("Fire");
  EXPECT_TRUE(gun.isReloading);
  EXPECT_EQ(gun.bulletsLeft(), 0);
  Seconds(gun.CurrentUpgrade.ReloadTime);
  EXPECT_EQ(gun.bulletsLeft(), gun.ammo.bulletsPerClip);
}

TEST_F(ReloadTest, PuttingTheWeaponAwayMidReloadResumesAfterTheDrawWithoutASecondClip) {
  zn_Gun& gun = Draw(kMachineGun);
  zn_Gun& other = Draw(kPistol);
  Manager().ChangeCurrentWeaponTo(&gun);
  WaitUntilDrawn(gun);
  // The clip kind makes the payment visible: 3 clips become 2 at the start, and a second payment
  // on resuming would leave 1.
  gun.ammo.AmmoType = AmmunitionType::Clips;
  gun.ammo.numberOfClips = 3;
  gun.ammo.bulletsLeft = 5;
  Tap("Reload");
  Seconds(0.5f);
  EXPECT_EQ(gun.numberOfClips(), 2);  // paid when the reload started
  Manager().ChangeCurrentWeaponTo(&other);
  WaitUntilDrawn(other);
  // The mode flag outlives the switch and marks the unfinished reload, while the magazine keeps
  // its 5 rounds until the reload completes.
  EXPECT_TRUE(gun.inReloadMode);
  EXPECT_EQ(gun.bulletsLeft(), 5);

  Manager().ChangeCurrentWeaponTo(&gun);
  Seconds(other.presets.timings.hide + gun.presets.timings.draw + 0.05f);
  EXPECT_TRUE(gun.isReloading);
  // Leaves room for a full reload time after the draw, because the half second spent before the
  // switch is not counted on.
  Seconds(0.2f + gun.CurrentUpgrade.ReloadTime);
  EXPECT_EQ(gun.bulletsLeft(), gun.ammo.bulletsPerClip);
  EXPECT_EQ(gun.numberOfClips(), 2);
  EXPECT_FALSE(gun.inReloadMode);
}

TEST_F(ReloadTest, ShellsGoInOneByOneAndAFirePressShootsAtOnce) {
  zn_Gun& gun = Draw(kShotgun);
  ASSERT_EQ(gun.reloadPer, ReloadPer::Bullet);
  const WeaponTimings& t = gun.presets.timings;
  gun.ammo.bulletsLeft = 2;
  const int reserve = gun.numberOfClips();
  Tap("Reload");
  // Covers the opening and two insertions, so 2 rounds become 4 and the reserve pays one shell at
  // a time.
  Seconds(0.2f + t.startReload + 2 * t.shellInsert + 0.05f);
  EXPECT_EQ(gun.bulletsLeft(), 4);
  EXPECT_EQ(gun.numberOfClips(), reserve - 2);
  EXPECT_TRUE(gun.isReloading);
  Tap("Fire");
  EXPECT_FALSE(gun.isReloading);
  // The shells already inserted are kept: 4 less the one just fired.
  EXPECT_EQ(gun.bulletsLeft(), 3);

  // Left alone, it fills the tube and closes.
  Tap("Reload");
  // Three insertions on top of the 3 rounds left are enough only while the tube holds no more than
  // six.
  Seconds(0.2f + t.startReload + 3 * t.shellInsert + t.endReload + 0.1f);
  EXPECT_EQ(gun.bulletsLeft(), gun.ammo.bulletsPerClip);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_TRUE(gun.CanFire);
}

TEST_F(ReloadTest, AmmunitionKitsFillTheDrawnWeaponWithANotice) {
  // The HUD has to exist before the kit is raised, so that the notice has somewhere to go.
  auto& hud = Engine::GameObject::Create("Hud").AddComponent<zn_UIReferences>();
  zn_Gun& gun = Draw(kMachineGun);
  const int reserve = gun.numberOfClips();
  zn_EventHandler::OnKitAmmo().Raise(10, 2, 1);
  EXPECT_EQ(gun.numberOfClips(), reserve + 10 + 2 * gun.ammo.bulletsPerClip);
  ASSERT_EQ(hud.Notices().size(), 1u);
  // 10 loose bullets and 2 clips make 70 with a 30-round clip, so this text changes if the
  // weapon's clip size does.
  EXPECT_EQ(hud.Notices()[0].text, "+70 Weapon_8 Bullets");

  zn_Gun& knife = Draw(kKnife);
  zn_EventHandler::OnKitAmmo().Raise(10, 2, 1);
  EXPECT_EQ(knife.numberOfClips(), 0);
  // Still the one notice from the rifle: a kit that adds nothing to the knife is not announced.
  EXPECT_EQ(hud.Notices().size(), 1u);
}

}  // namespace
