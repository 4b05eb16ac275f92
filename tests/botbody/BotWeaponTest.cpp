// A bot's firearm: the burst rhythm, the reload on the emptying shot, pellets sharing the damage,
// bullets toward the target, and a dead bot that fires no more.
#include <gtest/gtest.h>

#include "BotBodyFixture.h"
#include "bots/BotTargetController.h"
#include "botbody/BotGrenadeController.h"
#include "botbody/BotWeapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Components.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "weapons/zn_Projectile.h"

namespace {

using namespace Testing;

// Shots are observed through the manager's Fired event, not by counting bullets, so the tests can
// check timing as well as number.
class BotWeaponTest : public BotBodyFixture {
 protected:
  // Game times of the shots fired from now for `seconds`, frame by frame.
  std::vector<float> ShotTimes(BotController& bot, float seconds) {
    std::vector<float> times;
    // The event belongs to the manager and carries shots of other bots too, so shooters are told
    // apart by address. The handler writes into a local vector and reads start_ when a shot comes,
    // not when it subscribes.
    auto sub = manager_.events.Fired.Subscribe([&](BotController& shooter) {
      if (&shooter == &bot) times.push_back(static_cast<float>(Engine::Time::GameTime()) - start_);
    });
    // Must be set before the frames run. A second call starts again from zero, so its times cannot
    // be compared with those of the first.
    start_ = static_cast<float>(Engine::Time::GameTime());
    // Frames of 0.01 s set how finely a shot can be timed; the burst test's tolerance of 0.015 s
    // is one and a half of them.
    Seconds(seconds, 0.01f);
    return times;
  }
  // The bot holds the trigger at the player, 10 m ahead.
  BotController& Shooter(int seriesSize, float seriesInterval, BotTier tier = DefaultTier()) {
    // The rhythm is written to the config before the bot is added, so the bot is initialised with
    // it already in place.
    config_.ShotsSeriesSize = seriesSize;
    config_.ShotsSeriesInterval = seriesInterval;
    BotController& bot = AddBot({0, 0, 0}, 2, tier);
    Player();
    // The target is set before the trigger is held, so the first shot already has something to aim
    // at.
    bot.TargetController()->SetTarget(player_);
    WeaponOf(bot).EnableShooting(true);
    return bot;
  }
  static std::vector<float> Gaps(const std::vector<float>& times) {
    std::vector<float> gaps;
    // Starting at 1 keeps an empty or single-shot list from reading out of range; both give no
    // gaps. Shots at 0, 0.1 and 0.5 give 0.1 and 0.4.
    for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
  float start_ = 0.0f;
};

struct BurstCase {
  const char* name;
  int seriesSize;
  // The pause comes on top of the attack interval: 0.1 + 0.3 gives the 0.4 that ends a series.
  std::vector<float> gaps;  // between consecutive shots, seconds (AttackRate 0.1, pause 0.3)
};

// The weapon fixture takes no parameter itself, so the parameter interface is mixed in here and
// the plain tests stay plain.
class BurstTable : public BotWeaponTest, public ::testing::WithParamInterface<BurstCase> {};

// With size 2, shots fall at 0, 0.1 and 0.2 after the first, and the next series begins at 0.6.
// The longest case needs 1.2 s from its first shot to its last, which fits in the 1.5 s watched.
TEST_P(BurstTable, ABurstIsSeriesSizePlusOneShotsThenThePause) {
  const BurstCase& c = GetParam();
  BotController& bot = Shooter(c.seriesSize, 0.3f);
  const std::vector<float> gaps = Gaps(ShotTimes(bot, 1.5f));
  // Stops the test before the loop could index past the recorded gaps. Further gaps are allowed
  // and not compared.
  ASSERT_GE(gaps.size(), c.gaps.size());
  for (std::size_t i = 0; i < c.gaps.size(); ++i) EXPECT_NEAR(gaps[i], c.gaps[i], 0.015f) << "gap " << i;
}

// The case name becomes the end of the test's name, where googletest takes letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Series, BurstTable,
    ::testing::Values(BurstCase{"SizeZeroPausesAfterEveryShot", 0, {0.4f, 0.4f, 0.4f}},
                      BurstCase{"SizeTwoFiresThreeThenPauses", 2, {0.1f, 0.1f, 0.4f, 0.1f, 0.1f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A series size of 10 with 3 bullets means the magazine runs dry before a burst can end, so the
// reload is what stops the fire. At 0.1 s between shots, three fit into the first 0.25 s.
TEST_F(BotWeaponTest, TheEmptyingShotStartsTheReloadAndTheTriggerWaitsForIt) {
  BotTier tier = DefaultTier();
  tier.Bullets = 3;
  BotController& bot = Shooter(10, 0.0f, tier);
  BotWeaponController& weapon = WeaponOf(bot);
  const std::vector<float> times = ShotTimes(bot, 0.25f);
  EXPECT_EQ(times.size(), 3u);
  EXPECT_TRUE(weapon.reloading);
  EXPECT_EQ(weapon.bulletsInClip, 0);
  // The expected reload is the fixed delay plus the length of each reload sound, so it follows the
  // weapon's sounds if those change.
  float reload = BotWeaponController::ReloadDelay;
  for (const auto& clip : weapon.weapon->ReloadSounds) reload += clip->Length();
  // Held trigger, no shot until the magazine is full again.
  const std::vector<float> later = ShotTimes(bot, reload + 0.1f);
  ASSERT_FALSE(later.empty());
  // The reload began inside the previous 0.25 s window, so up to that much of it may have passed
  // when this count starts from zero.
  EXPECT_GT(later.front(), reload - 0.25f);
  // Each shot after the refill takes one bullet: two shots leave 3 - 2 = 1. The sum holds while
  // the window is too short to empty the magazine a second time.
  EXPECT_EQ(weapon.bulletsInClip, tier.Bullets - static_cast<int>(later.size()));
}

// The tier's damage is for the whole shot: 40 over eight pellets is 5 each, and with a factor of
// 1.5 it is 40 * 1.5 / 8 = 7.5.
TEST_F(BotWeaponTest, PelletsShareTheTiersDamageScaledByTheRemoteFactor) {
  BotTier shotgun = DefaultTier();
  shotgun.WeaponId = 1;  // eight pellets
  shotgun.Damage = 40;
  BotController& bot = AddBot({0, 0, 0}, 2, shotgun);
  EXPECT_EQ(WeaponOf(bot).bulletsPerShot, 8);
  EXPECT_FLOAT_EQ(WeaponOf(bot).bulletData->Damage, 5.0f);

  // The factor is set on the class, not on one bot, and before the second bot is added, whose
  // bullet data is then read.
  BotWeaponController::SetDamageCoefficient(1.5f);
  BotController& harder = AddBot({3, 0, 0}, 2, shotgun);
  EXPECT_FLOAT_EQ(WeaponOf(harder).bulletData->Damage, 7.5f);
  // The bullet data must carry the id and name of the bot that fires, taken from its room member.
  EXPECT_EQ(WeaponOf(harder).bulletData->ActorViewID, harder.Member()->Id);
  EXPECT_EQ(WeaponOf(harder).bulletData->KorvexActor->Name, harder.Member()->Name);
}

TEST_F(BotWeaponTest, ADeadBotFiresNoMoreAndItsReloadIsCancelled) {
  BotTier tier = DefaultTier();
  tier.Bullets = 2;
  BotController& bot = Shooter(10, 0.0f, tier);
  // Two bullets at 0.1 s apart are gone within 0.15 s, which leaves the bot in the middle of a
  // reload when it is killed.
  ShotTimes(bot, 0.15f);
  ASSERT_TRUE(WeaponOf(bot).reloading);
  HealthOf(bot).DoDamage(500, "Weapon_8", {}, 0, true, false, 0);
  EXPECT_FALSE(WeaponOf(bot).shooting);
  EXPECT_FALSE(WeaponOf(bot).Enabled());
  EXPECT_TRUE(ShotTimes(bot, 3.0f).empty());
  EXPECT_EQ(WeaponOf(bot).bulletsInClip, 0);  // the reload never finished
}

TEST_F(BotWeaponTest, ShotsLeaveTheMuzzleTowardTheTargetAndHitABotInTheLine) {
  BotController& shooter = AddBot({0, 0, 0}, 2);
  BotController& target = AddBot({0, 0, 12}, 1);
  Frames(2);
  shooter.TargetController()->SetTarget(target.Member());
  WeaponOf(shooter).EnableShooting(true);
  Seconds(0.5f);
  WeaponOf(shooter).EnableShooting(false);
  // Some loss of health is enough; the test does not depend on how many of the shots hit.
  EXPECT_LT(HealthValue(target), 100.0f);
  EXPECT_GT(WeaponOf(shooter).ShotsFired(), 0);
}

TEST_F(BotWeaponTest, TheModelSitsInTheContainerWithItsPointsAndTheWeaponsSounds) {
  BotController& bot = AddBot({0, 0, 0});
  const BotWeapon* model = WeaponOf(bot).weapon.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().Parent(), &WeaponOf(bot).weaponContainer->transform());
  EXPECT_TRUE(model->FirePoint);
  EXPECT_TRUE(model->LeftHandPoint);
  EXPECT_TRUE(model->GripPoint);
  EXPECT_TRUE(model->FireSound);
  EXPECT_FALSE(model->ReloadSounds.empty());
}

// Bots holding the same weapon draw one shared model and bodies share their boxes; once every
// holder is gone the next bot builds them again.
TEST_F(BotWeaponTest, BotsShareTheirWeaponModelAndBoxesWhileAnyHoldsThem) {
  // Returns a copy of the mesh pointer, so whoever keeps the result is one more holder of the
  // mesh.
  auto modelOf = [](BotController& bot) {
    return WeaponOf(bot).weapon->gameObject().GetComponent<Engine::Render::MeshRenderer>()->mesh;
  };
  auto meshesUnder = [](const Engine::GameObject& object) {
    std::vector<Engine::Render::MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    return renderers.size();
  };
  BotController& first = AddBot({0, 0, 0});
  BotController& second = AddBot({3, 0, 0});
  Engine::Render::MeshPtr model = modelOf(first);
  ASSERT_TRUE(model);
  EXPECT_EQ(modelOf(second), model);
  // The weapon's own object carries the shared mesh, so a count of one means that no part below it
  // has a renderer.
  EXPECT_EQ(meshesUnder(WeaponOf(second).weapon->gameObject()), 1u) << "the parts stand bare under the shared model";
  // Both muzzles are taken into their weapon's local space, which cancels the 3 m between the bots
  // and leaves just the layout of the model.
  const Engine::Vector3 muzzle = WeaponOf(first).weapon->transform().InverseTransformPoint(
      WeaponOf(first).weapon->FirePoint->transform().Position());
  const Engine::Vector3 sameMuzzle = WeaponOf(second).weapon->transform().InverseTransformPoint(
      WeaponOf(second).weapon->FirePoint->transform().Position());
  EXPECT_NEAR(glm::distance(muzzle, sameMuzzle), 0.0f, 1e-5f);
  const auto* firstHead = HealthOf(first).model->GetComponentInChildren<Engine::Render::MeshRenderer>();
  const auto* secondHead = HealthOf(second).model->GetComponentInChildren<Engine::Render::MeshRenderer>();
  ASSERT_TRUE(firstHead && secondHead);
  EXPECT_EQ(firstHead->mesh, secondHead->mesh);

  // The count and id are read now because the mesh itself is about to be let go.
  const std::size_t triangles = model->TriangleCount();
  const std::uint64_t id = model->Id();
  // The test's own pointer is a holder too; without this reset the old mesh would stay alive and
  // could be handed to the third bot.
  model.reset();
  Engine::Destroy(first.gameObject());
  Engine::Destroy(second.gameObject());
  // A few frames give the destroyed bots time to release the mesh before the next one asks for it.
  Seconds(0.05f, 0.01f);
  BotController& third = AddBot({0, 0, 0});
  ASSERT_TRUE(modelOf(third));
  // Ids are compared and not addresses, since a new mesh may be placed in the memory the old one
  // left.
  EXPECT_NE(modelOf(third)->Id(), id) << "built anew once nobody held it";
  EXPECT_EQ(modelOf(third)->TriangleCount(), triangles);
}

}  // namespace

namespace {

// The release is pinned between two moments: at 0.1 s the count is unchanged, at 0.25 s it is one
// lower.
TEST_F(BotWeaponTest, AThrowReleasesOneGrenadeAfterTheDelayOnTheArcTowardTheTarget) {
  BotController& bot = AddBot({0, 0, 0});
  Player({0, 0, 12});
  bot.TargetController()->SetTarget(player_);
  auto* grenades = bot.gameObject().GetComponent<BotGrenadeController>();
  const int before = grenades->grenadesAmount;
  grenades->ThrowGrenade();
  Seconds(0.1f);
  EXPECT_EQ(grenades->grenadesAmount, before);  // still in the hand
  Seconds(0.15f);
  EXPECT_EQ(grenades->grenadesAmount, before - 1);
  std::vector<zn_Projectile*> thrown;
  Engine::World::Current().FindObjectsOfType(thrown);
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_TRUE(thrown[0]->AIFrom);
  EXPECT_EQ(thrown[0]->AIViewID, bot.Member()->Id);
  const Engine::Vector3 velocity = thrown[0]->gameObject().GetComponent<Engine::Rigidbody>()->Velocity();
  EXPECT_GT(velocity.z, 0.0f);
  // The target lies straight along z, so z is the flat speed, and a larger y means a launch
  // steeper than 45 degrees.
  EXPECT_GT(velocity.y, velocity.z);  // the high arc
}

}  // namespace
