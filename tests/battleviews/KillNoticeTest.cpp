// The player's own kills in the battle: the notice's texts for body and head kills, one notice at
// a time in the order of the kills, each leaving after its time; and the kill camera panel's
// texts: the killer's name without the dead mark, the weapon or the cause in capitals with the
// weapon's picture, and the killer's health read from its body.
#include <gtest/gtest.h>

#include "FakeBot.h"
#include "battleviews/MarkerLook.h"
#include "battleviews/zn_KillCamUI.h"
#include "battleviews/zn_LocalKillUI.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "game/BattleFixture.h"
#include "localization/LocalizationController.h"
#include "match/zn_EventHandler.h"
#include "match/zn_KillFeed.h"
#include "match/zn_UIReferences.h"
#include "platform/ui/Label.h"
#include "platform/unicode/Unicode.h"

namespace {

using Tavrin::Localization::LocalizationController;
using Testing::FakeBot;

// The tests run in a real battle scene, where both panels already exist. The texts are checked
// through the static TextsFor functions, and the panels themselves through the events and HUD
// calls that drive them.
class KillNoticeTest : public Testing::BattleFixture {
 protected:
  void SetUp() override { Enter("Warehouse"); }
  zn_LocalKillUI& Notice() { return *Player().world().FindObjectOfType<zn_LocalKillUI>(); }
  zn_KillCamUI& KillCam() { return *Player().world().FindObjectOfType<zn_KillCamUI>(); }
};

TEST_F(KillNoticeTest, TheNoticeNamesTheVictimTheKindOfKillAndItsScore) {
  const ScoreRewards& score = zn_GameData::InstanceOrDefaults().ScoreReward;
  const std::string head = LocalizationController::Get("ui.localkill.headshot");
  struct Case {
    bool headShot;
    std::string value;
    std::string extra;
  };
  // A body kill shows the kill score alone. A head kill shows it in bold, then a second line with
  // the head shot's name and its own score, so the two amounts stay apart and are not added up.
  for (const Case& c : {Case{false, LocalizationController::Get("ui.localkill.killedinaction"), "+" + std::to_string(score.ScorePerKill)},
                        Case{true, head, "<b>+" + std::to_string(score.ScorePerKill) + "</b>\n" + head + " +" +
                                             std::to_string(score.ScorePerHeadShot)}}) {
    SCOPED_TRACE(c.headShot);
    const auto texts = zn_LocalKillUI::TextsFor({"Player", "Bot_4", "Weapon_3", c.headShot});
    EXPECT_EQ(texts.name, "Bot_4");
    EXPECT_EQ(texts.value, c.value);
    EXPECT_EQ(texts.extra, c.extra);
  }
}

TEST_F(KillNoticeTest, KillsShowOneAfterAnotherAndEachLeavesAfterItsTime) {
  // Both kills are raised before a frame runs, so the second arrives while the first has not yet
  // been shown and has to wait in the feed.
  zn_EventHandler::FireLocalKillEvent({"Player", "First", "Weapon_3", false});
  zn_EventHandler::FireLocalKillEvent({"Player", "Second", "Weapon_3", true});
  Frames(2);
  ASSERT_TRUE(Notice().Showing());
  EXPECT_EQ(Notice().NameText().Text(), "First");
  const float stay = Source::Scripts::UI::MarkerLook::Instance().killNoticeSeconds;
  // Times count from the first notice: just before its stay ends it is fully opaque, half a second
  // past the stay it is fading, and a second later the next one has taken its place.
  Seconds(stay - 0.1f);
  EXPECT_EQ(Notice().NameText().Text(), "First") << "the second waits its turn";
  EXPECT_FLOAT_EQ(Notice().Alpha(), 1.0f);
  Seconds(0.6f);
  EXPECT_LT(Notice().Alpha(), 1.0f) << "leaving";
  Seconds(1.0f);
  EXPECT_EQ(Notice().NameText().Text(), "Second");
  EXPECT_EQ(Notice().ValueText().Text(), LocalizationController::Get("ui.localkill.headshot"));
  Seconds(stay + 1.5f);
  EXPECT_FALSE(Notice().Showing());
  // The feed holds a kill as the current one until its notice reports that it is done, so a null
  // here means that both were handed back and nothing blocks the next kill.
  EXPECT_EQ(zn_KillFeed::Instance()->CurrentLocalKill(), nullptr) << "every notice told the feed it was done";
}

TEST_F(KillNoticeTest, TheKillCamNamesTheKillerItsWeaponAndItsHealth) {
  FakeBot& bot = FakeBot::Make("Bot_7", {0, 0, 0}, 2, false, 120.0f);
  // The fraction is there on purpose: the panel cuts it off, so 87.6 reads 87 and not 88.
  bot.health = 87.6f;
  auto record = std::make_shared<KorvexPlayer>();
  record->Actor = bot.gameObject();
  record->Name = "Bot_7";
  // Registers the bot's body under its name. The panel looks the killer up by that name to read
  // the health, which is why the unregistered Nobody below gets 0.
  Manager().OnRemoteActorChange("Bot_7", record, true);
  const std::string killedBy = LocalizationController::Get(zn_KillCamUI::KILLED_BY);
  auto upper = [](const std::string& key) { return Engine::Unicode::ToUpper(LocalizationController::Get(key)); };
  struct Case {
    std::string killer;
    int gunID;
    std::string name, gun, health;
  };
  for (const Case& c : {
           // The dead mark is removed before the lookup as well as from the text, so a killer who
           // has died since still finds its body. Causes without a weapon come as negative ids
           // counted down from -1: icon index 0 is -1 and index 2 is -3.
           Case{"Bot_7", 3, "Bot_7", upper(WeaponData::GetWeapon(3).Name), "87"},
           Case{"Bot_7 (die)", 3, "Bot_7", upper(WeaponData::GetWeapon(3).Name), "87"},
           Case{"Nobody", 5, "Nobody", upper(WeaponData::GetWeapon(5).Name), "0"},
           Case{"Bot_7", -1 - zn_KillFeed::GetCustomIconIndex("Explosion"), "Bot_7", upper("ui.killcause.explosion"), "87"},
           Case{"Bot_7", WeaponData::FallDamageID, "Bot_7", upper("ui.killcause.fall"), "87"},
       }) {
    SCOPED_TRACE(c.killer + " " + std::to_string(c.gunID));
    const auto texts = zn_KillCamUI::TextsFor(c.killer, c.gunID);
    EXPECT_EQ(texts.killerName, killedBy + " " + c.name);
    EXPECT_EQ(texts.spectating, c.name);
    EXPECT_EQ(texts.gunName, c.gun);
    EXPECT_EQ(texts.killerHealth, c.health);
  }
}

TEST_F(KillNoticeTest, TheKillCamPanelFollowsTheHudsKillCamera) {
  EXPECT_FALSE(KillCam().Shown());
  zn_UIReferences::Instance()->OnKillCam(true, "Bot_2 (die)", 4);
  Frames(1);
  ASSERT_TRUE(KillCam().Shown());
  EXPECT_EQ(KillCam().KillerNameText().Text(), LocalizationController::Get(zn_KillCamUI::KILLED_BY) + " Bot_2");
  EXPECT_EQ(KillCam().GunNameText().Text(), Engine::Unicode::ToUpper(LocalizationController::Get(WeaponData::GetWeapon(4).Name)));
  EXPECT_TRUE(KillCam().GunImage().ActiveInHierarchy());
  // The picture is built as children of the image object, so an active but empty object would not
  // be enough.
  EXPECT_GT(KillCam().GunImage().ChildCount(), 0u);
  zn_UIReferences::Instance()->OnKillCam(false, "", 0);
  Frames(1);
  EXPECT_FALSE(KillCam().Shown());
  // A fall has no picture: the panel shows the cause's name alone.
  zn_UIReferences::Instance()->OnKillCam(true, "Bot_2", WeaponData::FallDamageID);
  Frames(1);
  ASSERT_TRUE(KillCam().Shown());
  // ActiveSelf asks about the image object alone: it is switched off itself while the panel around
  // it stays shown.
  EXPECT_FALSE(KillCam().GunImage().ActiveSelf());
}

}  // namespace
