// The in-match menu by the back key and pointer presses, and the weapon panel of the battle HUD, which follows the drawn weapon through its feedback: the counts
// after shots and a reload, the fire mode in the player's language, the reload hint, the kill
// feed's weapon name and the sniper's scope view.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "controls/PlayerInput.h"
#include "game/BattleHud.h"
#include "game/InMatchMenu.h"
#include "game/LaunchWeapon.h"
#include "game/WeaponHud.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "localization/LocalizationController.h"
#include "match/zn_EventHandler.h"
#include "match/zn_KillFeed.h"
#include "match/zn_MatchTimeManager.h"
#include "options/GameOptions.h"
#include "options/OptionsWindow.h"
#include "platform/core/Time.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Label.h"
#include "sight/SightController.h"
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

TEST_F(BattleHudTest, AnEmptyWeaponWithoutReserveSaysSo) {
  zn_Gun& gun = EnterWith(0);  // a pistol
  gun.ammo.numberOfClips = 0;
  gun.ammo.bulletsLeft = 1;
  Fire(0.1f);
  Frames(2);
  EXPECT_EQ(gun.bulletsLeft(), 0);
  EXPECT_EQ(Hud().MagazineText().Text(), "0");
  EXPECT_EQ(Hud().HintText().Text(), LocalizationController::Get("ui.hud.noammo"));
}

// A kill line shows the weapon's picture after "killed" when the game shows weapons by icon; a
// cause without a picture (a fall, fire), or the game showing weapons by name, writes the name.
TEST_F(BattleHudTest, AKillLineShowsTheWeaponsPictureOrItsName) {
  Enter("Warehouse");
  auto with = [](const char* key) {
    return LocalizationController::Get("ui.hud.killfeed.with", "Alpha", "Bravo", LocalizationController::Get(key));
  };
  const std::string plain = LocalizationController::Get("ui.hud.killfeed", "Alpha", "Bravo");
  struct Case {
    KillFeedWeaponShowMode mode;
    int gunID;
    std::string text;
    bool pictured;
  };
  const int blast = -1 - zn_KillFeed::GetCustomIconIndex("Explosion");
  const int fire = -1 - zn_KillFeed::GetCustomIconIndex("Burn");
  for (const Case& c : {
           Case{KillFeedWeaponShowMode::WeaponIcon, 6, plain, true},
           Case{KillFeedWeaponShowMode::WeaponIcon, blast, plain, true},
           Case{KillFeedWeaponShowMode::WeaponIcon, fire, with("ui.killcause.burn"), false},
           Case{KillFeedWeaponShowMode::WeaponIcon, WeaponData::FallDamageID, with("ui.killcause.fall"), false},
           Case{KillFeedWeaponShowMode::WeaponName, 6, with("Weapon_6"), false},
           Case{KillFeedWeaponShowMode::WeaponName, blast, with("ui.killcause.explosion"), false},
       }) {
    SCOPED_TRACE(std::to_string(c.gunID) + (c.mode == KillFeedWeaponShowMode::WeaponIcon ? " by icon" : " by name"));
    zn_GameData data = zn_GameData::InstanceOrDefaults();
    data.killFeedWeaponShowMode = c.mode;
    zn_GameData::Override(std::move(data));
    zn_KillFeed::Instance()->SendKillMessageEvent("Alpha", "Bravo", c.gunID, Team::Team1, false);
    Frames(1);
    const auto* hud = Player().world().FindObjectOfType<BattleHud>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->FeedLine(0).Text(), c.text);
    EXPECT_EQ(hud->FeedWeapon(0).ActiveSelf(), c.pictured);
    if (!c.pictured) continue;
    EXPECT_GT(hud->FeedWeapon(0).ChildCount(), 0u);
    // Both hang from the right edge: the text ends where the picture begins, never under it.
    const auto& icon = hud->FeedWeapon(0).rect;
    EXPECT_LE(hud->FeedLine(0).rect.anchoredPosition.x, icon.anchoredPosition.x - icon.sizeDelta.x);
  }
  EXPECT_NE(with("Weapon_6").find("AK-47"), std::string::npos);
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

TEST_F(BattleHudTest, AHitReddensTheEdgesPointsToWhereItCameFromAndDeathHidesTheSightAndWeapons) {
  EnterWith(6);
  const BattleHud& hud = *Player().world().FindObjectOfType<BattleHud>();
  SightController& sight = *SightController::Instance();
  EXPECT_FLOAT_EQ(hud.DamageOverlay().alpha, 0.0f);
  EXPECT_FLOAT_EQ(hud.HitIndicator().alpha, 0.0f);
  struct Case {
    const char* from;
    Engine::Vector3 offset;  // from the player, in the player's own axes
    glm::vec2 side;          // where on screen the arc must stand
  };
  const Case cases[] = {{"right", {6, 0, 0}, {1, 0}}, {"behind", {0, 0, -6}, {0, -1}}, {"left", {-6, 0, 0}, {-1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    DamageData shot;
    shot.Damage = 5;
    shot.Cause = DamageCause::Bot;
    shot.From = "Bot";
    shot.Direction = Player().transform().TransformPoint(c.offset);
    Health().GetDamage(shot);
    Frames(2);
    EXPECT_GT(hud.DamageOverlay().alpha, 0.0f);
    EXPECT_GT(hud.HitIndicator().alpha, 0.0f);
    const glm::vec2 at = glm::normalize(hud.HitIndicatorCentre());
    EXPECT_GT(glm::dot(at, c.side), 0.95f) << at.x << ", " << at.y;
  }
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(hud.HitIndicator().alpha, 0.0f);

  EXPECT_TRUE(sight.Root().ActiveInHierarchy());
  EXPECT_TRUE(Hud().PanelShown());
  DamageData fatal;
  fatal.Damage = 1000;
  fatal.Cause = DamageCause::Bot;
  fatal.From = "Bot";
  Health().GetDamage(fatal);
  Frames(2);
  EXPECT_FALSE(sight.Root().ActiveInHierarchy());
  EXPECT_FALSE(Hud().PanelShown());
  // Both come back with the next body.
  const Engine::GameObject* dead = &Player();
  for (int i = 0; i < 1800 && (!Manager().LocalPlayer || &Player() == dead); ++i) Frames(1);
  ASSERT_NE(&Player(), dead);
  Seconds(2.0f);
  EXPECT_TRUE(sight.Root().ActiveInHierarchy());
  EXPECT_TRUE(Hud().PanelShown());
}

// The end title owns the screen: a hit just before the match ends leaves neither red edges nor
// its arc showing through it.
TEST_F(BattleHudTest, TheEndOfTheMatchClearsTheLastHitsOverlayAndArc) {
  EnterWith(6);
  const BattleHud& hud = *Player().world().FindObjectOfType<BattleHud>();
  DamageData shot;
  shot.Damage = 5;
  shot.Cause = DamageCause::Bot;
  shot.From = "Bot";
  shot.Direction = Player().transform().TransformPoint({6, 0, 0});
  Health().GetDamage(shot);
  Frames(2);
  ASSERT_GT(hud.DamageOverlay().alpha, 0.0f);
  ASSERT_GT(hud.HitIndicator().alpha, 0.0f);
  zn_MatchTimeManager::Instance()->FinishRound();
  Frames(1);
  EXPECT_FLOAT_EQ(hud.DamageOverlay().alpha, 0.0f);
  EXPECT_FLOAT_EQ(hud.HitIndicator().alpha, 0.0f);
}

}  // namespace
}  // namespace Korvex

namespace Korvex {
namespace {

class InMatchMenuTest : public Testing::BattleFixture {
 protected:
  InMatchMenu& Menu() { return *Player().world().FindObjectOfType<InMatchMenu>(); }
  // A click at `at` (canvas units), through the pointer path a player's mouse takes.
  void ClickAt(glm::vec2 at) {
    input_->MouseMoveTo(at);
    Frames(1);
    input_->MouseDown(Engine::MouseButton::Left);
    Frames(1);
    input_->MouseUp(Engine::MouseButton::Left);
    Frames(1);
  }
  void Click(const Engine::UI::Node& node) { ClickAt((node.WorldRect().min + node.WorldRect().max) * 0.5f); }
  // A press at a bar's left end sets the lowest value the bar allows.
  void ClickLeftEnd(const Engine::UI::Node& bar) {
    ClickAt({bar.WorldRect().min.x + 1.0f, (bar.WorldRect().min.y + bar.WorldRect().max.y) * 0.5f});
  }
  void Back() {
    input_->KeyTap(Engine::KeyCode::Escape);
    Frames(1);
  }
};

TEST_F(InMatchMenuTest, TheBackKeyPausesAndResumeGoesOn) {
  Enter("Warehouse");
  EXPECT_FALSE(Menu().IsOpen());
  Back();
  ASSERT_TRUE(Menu().IsOpen());
  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
  const double stood = Engine::Time::GameTime();
  Frames(10);
  EXPECT_EQ(Engine::Time::GameTime(), stood);
  EXPECT_TRUE(Player().GetComponentInChildren<zn_GunManager>()->matchPaused);

  Click(Menu().ResumeButton());
  EXPECT_FALSE(Menu().IsOpen());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Player().GetComponentInChildren<zn_GunManager>()->matchPaused);
  Back();
  Back();  // the key closes it too
  EXPECT_FALSE(Menu().IsOpen());
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(InMatchMenuTest, OptionsSlidersChangeTheOptionsAndLeavingRaisesGameLeftForTheMenu) {
  Enter("Warehouse");
  Back();
  EXPECT_FALSE(Menu().OptionsShown());
  Click(Menu().OptionsButton());
  ASSERT_TRUE(Menu().OptionsShown());
  Frames(1);  // laid out
  ClickLeftEnd(Menu().VolumeSlider());
  EXPECT_LT(Source::Scripts::Settings::GameOptions::Volume(), 0.05f);
  // The look's sensitivity stops at the options window's floor: at 0 the view would not turn.
  ClickLeftEnd(Menu().SensitivitySlider());
  EXPECT_GE(Source::Scripts::Settings::GameOptions::XSensitivity(), Source::Scripts::Settings::OptionsWindow::MinSensitivity);
  EXPECT_LT(Source::Scripts::Settings::GameOptions::XSensitivity(), 0.1f) << "the press was at the low end";
  Menu().SensitivitySlider().SetValue(3.5f);
  EXPECT_FLOAT_EQ(Source::Scripts::Settings::GameOptions::XSensitivity(), 3.5f);

  int left = 0;
  const Engine::Subscription counting = zn_EventHandler::GameLeft().Subscribe([&left] { ++left; });
  Click(Menu().LeaveButton());
  EXPECT_EQ(left, 1);
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace Korvex
