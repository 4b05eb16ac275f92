// The weapon panel of the battle HUD follows the drawn weapon through its feedback: the counts
// after shots and a reload, the fire mode in the player's language, the reload hint, the kill
// feed's weapon name and the sniper's scope view.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "controls/PlayerInput.h"
#include "game/BattleHud.h"
#include "game/LaunchWeapon.h"
#include "game/WeaponHud.h"
#include "localization/LocalizationController.h"
#include "match/zn_KillFeed.h"
#include "platform/ui/Label.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

using Tavrin::Localization::LocalizationController;

class BattleHudTest : public Testing::BattleFixture {
 protected:
  ~BattleHudTest() override { SetLaunchWeapon({}); }

  // Enters the battle with weapon `id` drawn.
  zn_Gun& EnterWith(int id, bool aim = false) {
    SetLaunchWeapon({id, aim});
    Enter("Warehouse");
    Seconds(2.0f);  // the equipped weapon drawn, then the chosen one
    auto* weapons = Player().GetComponentInChildren<zn_GunManager>();
    EXPECT_NE(weapons, nullptr);
    EXPECT_EQ(weapons->CurrentGun->GunID, id);
    Health().protecTime = 0;
    return *weapons->CurrentGun;
  }
  const WeaponHud& Hud() { return *Player().world().FindObjectOfType<WeaponHud>(); }

  void Fire(float seconds) {
    PlayerCommands fire;
    fire.fire = true;
    PlayerInput::Write(fire);
    Seconds(seconds);
    PlayerInput::Release();
    Frames(1);
  }
};

TEST_F(BattleHudTest, TheCountsAndTheFireModeFollowShotsAndAReload) {
  zn_Gun& gun = EnterWith(8);  // a machine gun: 30 rounds
  EXPECT_EQ(Hud().MagazineText().Text(), std::to_string(gun.bulletsLeft()));
  EXPECT_EQ(Hud().ReserveText().Text(), "/ " + std::to_string(gun.numberOfClips()));
  EXPECT_EQ(Hud().FireModeText().Text(), LocalizationController::Get("ui.firetype.auto"));

  Fire(0.35f);
  ASSERT_LT(gun.bulletsLeft(), gun.ammo.bulletsPerClip);
  EXPECT_EQ(Hud().MagazineText().Text(), std::to_string(gun.bulletsLeft()));

  PlayerCommands reload;
  reload.reload = true;
  PlayerInput::Write(reload);
  Frames(2);
  PlayerInput::Release();
  Seconds(0.3f);
  ASSERT_TRUE(gun.isReloading);
  EXPECT_EQ(Hud().HintText().Text(), LocalizationController::Get("ui.hud.reload"));
  Seconds(gun.CurrentUpgrade.ReloadTime + 0.5f);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_EQ(Hud().MagazineText().Text(), std::to_string(gun.ammo.bulletsPerClip));
  EXPECT_EQ(Hud().ReserveText().Text(), "/ " + std::to_string(gun.numberOfClips()));
  EXPECT_EQ(Hud().HintText().Text(), "");
}

TEST_F(BattleHudTest, AnEmptyWeaponWithoutReserveSaysSoAndAKillLineNamesTheWeapon) {
  zn_Gun& gun = EnterWith(0);  // a pistol
  gun.ammo.numberOfClips = 0;
  gun.ammo.bulletsLeft = 1;
  Fire(0.1f);
  Frames(2);
  EXPECT_EQ(gun.bulletsLeft(), 0);
  EXPECT_EQ(Hud().MagazineText().Text(), "0");
  EXPECT_EQ(Hud().HintText().Text(), LocalizationController::Get("ui.hud.noammo"));

  zn_KillFeed::Instance()->SendKillMessageEvent("Alpha", "Bravo", 6, Team::Team1, false);
  Frames(1);
  const std::string line = LocalizationController::Get("ui.hud.killfeed.with", "Alpha", "Bravo",
                                                       LocalizationController::Get("Weapon_6"));
  EXPECT_NE(line.find("AK-47"), std::string::npos);
  const auto* hud = Player().world().FindObjectOfType<BattleHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->FeedLine(0).Text(), line);
}

TEST_F(BattleHudTest, AnAimedSniperShowsTheScopeViewInPlaceOfItsModel) {
  zn_Gun& sniper = EnterWith(3, true);
  Seconds(1.0f);
  ASSERT_TRUE(sniper.isAiming);
  EXPECT_TRUE(Hud().ScopeShown());
  EXPECT_FALSE(sniper.transform().Find("Model")->gameObject().ActiveSelf());
  SetLaunchWeapon({3, false});
  Engine::Input::SetVirtualButton("Aim", false);
  Seconds(1.0f);
  EXPECT_FALSE(Hud().ScopeShown());
  EXPECT_TRUE(sniper.transform().Find("Model")->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace Korvex
