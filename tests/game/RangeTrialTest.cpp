// The shooting range played by the autopilot: every catalogue weapon is drawn, fired through the
// player's commands, hits the dummies and (with a magazine and a reserve) reloads, and each hit
// deals what the damage rules give for the distance measured to the box it struck: the bullet's
// damage times the weapon's fall-off per ten metres past the first ten, rounded up, then times the
// box's multiplier (ten on the head), rounded down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "damage/TargetDummy.h"
#include "game/BattleScene.h"
#include "game/RangeTrial.h"
#include "game/ShootingRange.h"
#include "localization/LocalizationController.h"
#include "match/zn_GameManager.h"
#include "platform/core/Device.h"
#include "platform/core/Scenes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Label.h"
#include "sight/SightController.h"
#include "weapons/BulletData.h"
#include "weapons/zn_Bullet.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace Korvex {
namespace {

// What one hit must deal, worked out from the weapon's catalogue values alone.
int ExpectedHitDamage(const zn_GunInfo& weapon, int baseDamage, const DummyHit& hit) {
  // Worked example: base 30, coefficient 0.9, 20 m gives 30 × 0.9² = 24.3, rounded up to 25, and
  // 250 on the head. The exponent is the whole distance over ten, so a hit at exactly 10 m already
  // takes one full step (27), while one just short of it takes none.
  float bullet = static_cast<float>(baseDamage);
  // A knife skips both the fall-off and the rounding up; the head multiplier still applies to it.
  if (weapon.Type != GunType::Knife) {
    const float steps = hit.distance / 10.0f;
    const float factor = hit.distance < 10.0f ? 1.0f : std::pow(weapon.distanceDamageReduceCoef, steps);
    bullet = std::ceil(bullet * factor);
  }
  // The multiplier comes after the rounding up, and the order matters: 24.3 becomes 25 and then
  // 250, not 243.
  const float multiplier = hit.bone == HumanBodyBones::Head ? 10.0f : 1.0f;
  return static_cast<int>(std::floor(bullet * multiplier));
}

// Weapons whose hits are left out of the exact per-hit check; their hits still count in the
// totals.
bool Explodes(GunType type) { return type == GunType::Grenade || type == GunType::Launcher; }

// Runs the range with scripted input and a presentation but no real devices. The loop refers to
// systems that it does not own here, so what the constructor adds the destructor has to take out.
class RangeTrialTest : public Testing::EngineFixture {
 protected:
  RangeTrialTest() {
    Engine::Device::Configure({data_.Path(), false, "en_US"});
    Engine::InputSystem::Start(std::make_unique<Engine::ScriptedInput>());
    loop_->AddSystem(Engine::InputSystem::Instance());
    presentation_ = std::make_unique<Engine::Presentation>();
    loop_->AddSystem(*presentation_);
    RegisterBattleScenes();
    // An empty scene is enough: it gives the game a menu to go to, should a battle end.
    Engine::SceneManager::Register("MainMenu", [] {});
  }
  // This body runs before presentation_ is destroyed, and the loop in the base class outlives
  // both. Without the removal the loop would keep a reference to a presentation that is gone.
  ~RangeTrialTest() override {
    loop_->RemoveSystem(*presentation_);
    loop_->RemoveSystem(Engine::InputSystem::Instance());
  }

  // The trial sets the pace itself: each call of the callback advances the game by one frame of
  // the length it asks for.
  RangeTrialResult Run(int weaponId) {
    return RunRangeTrial(weaponId, [this](float seconds) { Frames(1, seconds); });
  }

  Testing::TempDir data_;
  std::unique_ptr<Engine::Presentation> presentation_;
};

TEST_F(RangeTrialTest, EveryWeaponFiresHitsReloadsAndDealsWhatTheRulesGive) {
  const auto& weapons = WeaponData::Instance().allWeapons;
  ASSERT_FALSE(weapons.empty());
  for (const zn_GunInfo& weapon : weapons) {
    SCOPED_TRACE(weapon.Name);
    const RangeTrialResult r = Run(weapon.id);
    // A trial that could not be played ends the whole test here, since its counts would mean
    // nothing.
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_GT(r.shots, 0);
    EXPECT_GT(r.hits, 0);
    // Weapons without a magazine, such as a knife, have nothing to reload.
    if (r.hasMagazine) {
      EXPECT_GE(r.reloads, 2);
    }
    int total = 0;
    for (const DummyHit& hit : r.hitLog) {
      total += hit.damage;
      EXPECT_EQ(hit.weaponId, weapon.id);
      // Blasts have rules of their own (their strength falls off from the centre).
      if (!Explodes(weapon.Type)) {
        EXPECT_EQ(hit.damage, ExpectedHitDamage(weapon, r.baseDamage, hit))
            << "at " << hit.distance << " m on " << Engine::EnumName(hit.bone);
      }
    }
    // The result's running totals must agree with its log, explosions included.
    EXPECT_EQ(r.damage, total);
    EXPECT_EQ(r.hits, static_cast<int>(r.hitLog.size()));
  }
}

TEST_F(RangeTrialTest, FarDummiesAreHitAtTheirMarkedDistances) {
  // A rifle takes the lanes in turn, one magazine each: the hits reach past the first two marks.
  const RangeTrialResult r = Run(6);
  ASSERT_TRUE(r.error.empty()) << r.error;
  float farthest = 0.0f;
  for (const DummyHit& hit : r.hitLog) farthest = std::max(farthest, hit.distance);
  // The third mark, less a metre of slack, because the distance is measured to the box that was
  // struck and not to the mark.
  EXPECT_GT(farthest, kRangeDistances[2] - 1.0f);
}

TEST_F(RangeTrialTest, TheHudReadsOutEachDummysLastHit) {
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  Frames(2);
  const std::vector<TargetDummy*> dummies = RangeDummies();
  ASSERT_EQ(dummies.size(), kRangeDistances.size());
  DamageData shot;
  shot.Damage = 30;
  dummies[1]->TakeHit(HumanBodyBones::Head, 10.0f, 10.0f, shot);
  Frames(1);
  std::vector<RangeReadout*> readouts;
  world_->FindObjectsOfType(readouts);
  ASSERT_EQ(readouts.size(), 1u);
  // 300 after the head's multiplier; the dummy's 100 points of armour take their share.
  EXPECT_EQ(readouts.front()->Line(1).Text(), "10 m: last hit 200, hits 1");
  // The dummy that was not hit keeps its zeros, which shows that each line reads its own dummy.
  EXPECT_EQ(readouts.front()->Line(0).Text(), "5 m: last hit 0, hits 0");
}

TEST_F(RangeTrialTest, PracticeOutlastsABattlesTimeLimitWithoutEnding) {
  // Works on a copy of the data and installs it before the scene loads, so the match starts with
  // the one-minute limit.
  zn_GameData data = zn_GameData::InstanceOrDefaults();
  data.MatchDurationSecond = 60;
  zn_GameData::Override(std::move(data));
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  // Steps of a tenth of a second keep this to about 1500 frames.
  Seconds(150.0f, 0.1f);  // past a battle's minute, the summary's wait after it and the fade
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), kRangeScene);
  ASSERT_NE(zn_GameManager::Instance(), nullptr);
  // The scene name alone would miss a match that ended but stayed on the range, so the state is
  // checked as well.
  EXPECT_EQ(zn_GameManager::Instance()->GameState(), MatchState::Playing);
}

TEST_F(RangeTrialTest, TheRangePlayerCarriesTheWholeCatalogueAndSwitchesThroughItInPlay) {
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  Engine::GameObject* player = zn_GameManager::Instance()->LocalPlayer.Get();
  ASSERT_NE(player, nullptr);
  zn_GunManager& holder = *player->GetComponentInChildren<zn_GunManager>(true);
  const RangeArsenal& arsenal = *holder.gameObject().GetComponent<RangeArsenal>();
  // The weapons arrive over several frames. The wait stops as soon as the set is complete and the
  // holder is ready, and gives up after 600 frames so that a failure cannot hang the test.
  for (int i = 0; i < 600 && !(arsenal.Complete() && holder.Ready()); ++i) Frames(1);
  ASSERT_TRUE(arsenal.Complete());
  const auto& catalogue = WeaponData::Instance().allWeapons;
  std::vector<int> carried;
  // An empty slot becomes -1, which matches no catalogue weapon and so fails the comparison below.
  for (const auto& gun : holder.PlayerEquip) carried.push_back(gun ? gun->GunID : -1);
  // Sorted in a copy, because the switching checks further down need the slot order kept in
  // carried.
  std::vector<int> sorted = carried;
  std::sort(sorted.begin(), sorted.end());
  ASSERT_EQ(sorted.size(), catalogue.size());
  // Compares position by position, so it relies on the catalogue listing its ids in ascending
  // order.
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], catalogue[i].id);  // each once

  // Next, next, previous and the second weapon key, as a player presses them.
  auto press = [&](const char* action) {
    // Held for one frame and then released, so that one press stands for one switch; the loop then
    // waits for the new weapon to be ready before its id is read.
    Engine::Input::SetVirtualButton(action, true);
    Frames(1);
    Engine::Input::SetVirtualButton(action, false);
    for (int i = 0; i < 300 && !holder.Ready(); ++i) Frames(1);
    return holder.CurrentGun ? holder.CurrentGun->GunID : -1;
  };
  const auto at = [&](int id) { return std::find(carried.begin(), carried.end(), id) - carried.begin(); };
  const std::size_t start = static_cast<std::size_t>(at(holder.CurrentGun->GunID));
  const std::size_t n = carried.size();
  // Slots wrap around: with 10 weapons and a start in slot 9, the three switches lead to slots 0,
  // 1 and 0.
  EXPECT_EQ(press("SwitchNext"), carried[(start + 1) % n]);
  EXPECT_EQ(press("SwitchNext"), carried[(start + 2) % n]);
  EXPECT_EQ(press("SwitchPrevious"), carried[(start + 1) % n]);
  // Weapon keys count from one and slots from zero, so the second key means index 1.
  EXPECT_EQ(press("Weapon2"), carried[1]);
  // The readout names the weapon in the hands.
  Frames(1);
  std::vector<RangeReadout*> readouts;
  world_->FindObjectsOfType(readouts);
  ASSERT_EQ(readouts.size(), 1u);
  EXPECT_EQ(readouts.front()->WeaponLine().Text(),
            Tavrin::Localization::LocalizationController::Get(WeaponData::GetWeapon(carried[1]).Name));
}

TEST_F(RangeTrialTest, TheLocalPlayersHitsOnADummyShowTheSightsMarkers) {
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  Frames(2);
  SightController* sight = SightController::Instance();
  ASSERT_NE(sight, nullptr);
  TargetDummy& dummy = *RangeDummies().at(0);
  // Without armour every hit goes straight to health. The cases share one dummy and must stay in
  // order: 100 falls to 90, 80 and 70, and the last hit of 100 then empties it.
  dummy.SetArmor(0);
  struct Case {
    const char* what;
    HumanBodyBones bone;
    float damage;
    bool byLocalPlayer;
    bool hitShown, criticalShown;
  };
  const Case cases[] = {
      {"body hit", HumanBodyBones::Chest, 10.0f, true, true, false},
      {"head hit", HumanBodyBones::Head, 1.0f, true, false, true},
      {"someone else's hit", HumanBodyBones::Head, 1.0f, false, false, false},
      {"the hit that empties it", HumanBodyBones::Chest, 100.0f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both markers are hidden first, or one left from the previous case would pass for this one's.
    sight->hitReticle.SetActive(false);
    sight->criticalReticle.SetActive(false);
    DamageData shot;
    shot.Damage = c.damage;
    // The view ID is what tells the player's own hits from others; 0 stands for somebody else
    // here.
    shot.ActorViewID = c.byLocalPlayer ? zn_GameManager::LocalPlayerViewID() : 0;
    dummy.TakeHit(c.bone, c.bone == HumanBodyBones::Head ? 10.0f : 1.0f, 5.0f, shot);
    EXPECT_EQ(sight->hitReticle.IsActive(), c.hitShown);
    EXPECT_EQ(sight->criticalReticle.IsActive(), c.criticalShown);
  }
}

TEST_F(RangeTrialTest, ABulletOnADummySpraysItsBloodOnce) {
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  Frames(2);
  TargetDummy& dummy = *RangeDummies().at(0);
  const Engine::Vector3 chest = dummy.transform().Position() + Engine::Vector3{0.0f, 1.3f, 0.0f};
  // Subtracting a negative multiple adds, so the bullet starts three metres along the dummy's
  // forward direction, level with the chest.
  const Engine::Vector3 from = chest - dummy.transform().Forward() * -3.0f;  // in front of it
  auto shot = std::make_shared<BulletData>();
  shot->Damage = 1;
  shot->Speed = 200;
  shot->LifeTime = 50;
  shot->Position = from;
  const std::size_t before = presentation_->Particles().Count();
  const int hitsBefore = dummy.Hits();
  zn_Bullet* bullet = zn_Bullet::Take("bullet", from, Engine::LookRotation(chest - from));
  ASSERT_NE(bullet, nullptr);
  bullet->SetUp(shot);
  // Stops at the frame of the hit, so the particles are counted while they are fresh.
  for (int i = 0; i < 30 && dummy.Hits() == hitsBefore; ++i) Frames(1);
  ASSERT_EQ(dummy.Hits(), hitsBefore + 1);
  const int spray = Engine::Render::EmitterSettings::Preset(Engine::Render::ParticleEffect::Blood).count;
  // Exactly one preset's worth: a second spray for the same bullet would double the difference.
  EXPECT_EQ(presentation_->Particles().Count() - before, static_cast<std::size_t>(spray));
}

TEST_F(RangeTrialTest, ArmourOverTheHeadTakesWholePointsAndAnEmptiedDummyStandsAgain) {
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  Frames(2);
  TargetDummy& dummy = *RangeDummies().at(0);
  ASSERT_EQ(dummy.ArmorPoints(), 100);
  // The rows run on one dummy, each starting from the armour and health the row before it left, so
  // they cannot be reordered. In the third, 50 points of armour absorb 50 of the 55 and 5 reach
  // health, 70 to 65. In the last, 40 meets 35 health: toHealth still reports the full 40, and
  // both armour and health return to 100.
  struct Case {
    HumanBodyBones bone;
    float multiplier;
    float damage;
    int dealt, toHealth, armorAfter, healthAfter;
  };
  const Case cases[] = {
      {HumanBodyBones::LeftUpperLeg, 1.0f, 30.0f, 30, 30, 100, 70},  // bare: all to health
      {HumanBodyBones::Head, 10.0f, 5.0f, 50, 0, 50, 70},            // armour takes it whole
      {HumanBodyBones::Head, 10.0f, 5.5f, 55, 5, 0, 65},             // ⌊5.5 × 10⌋; the excess passes
      {HumanBodyBones::Head, 10.0f, 3.0f, 30, 30, 0, 35},            // no armour left
      {HumanBodyBones::Spine, 1.0f, 40.0f, 40, 40, 100, 100},        // health gone: whole again
  };
  DamageData shot;
  for (const Case& c : cases) {
    shot.Damage = c.damage;
    dummy.TakeHit(c.bone, c.multiplier, 12.0f, shot);
    SCOPED_TRACE(Engine::EnumName(c.bone));
    EXPECT_EQ(dummy.LastHit().damage, c.dealt);
    EXPECT_EQ(dummy.LastHit().toHealth, c.toHealth);
    EXPECT_EQ(dummy.ArmorPoints(), c.armorAfter);
    EXPECT_EQ(dummy.Health(), c.healthAfter);
  }
}

}  // namespace
}  // namespace Korvex
