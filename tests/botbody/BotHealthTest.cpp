// A bot's health: damage by hit box, friendly fire by mode, the Damaged event, death once, and the
// kill credited to the player or to the killing bot.
#include <gtest/gtest.h>

#include "BotBodyFixture.h"
#include "autoaim/TargetableObject.h"
#include "botbody/BotRagdoll.h"
#include "botbody/zn_AIHitBox.h"
#include "catalogue/GameData.h"
#include "catalogue/WeaponData.h"
#include "match/PropertiesKeys.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"

namespace {

using namespace Testing;

// Returns the first box of the wanted kind. A bot has a single head box, so `head` picks exactly
// that one, while a body request gives whichever of the other nine comes first. Throws instead of
// returning null, so a body built without such a box fails the test with a clear message.
zn_AIHitBox& Box(BotController& bot, bool head) {
  for (const auto& box : BotBodyFixture::HealthOf(bot).hitBoxes) {
    if (box->isHead == head) return *box;
  }
  throw std::logic_error("no such hit box");
}

// Takes the mode as a parameter because the base fixture creates the room in its constructor; a
// derived table can therefore run the same helpers under another mode.
class BotHealthTest : public BotBodyFixture {
 protected:
  explicit BotHealthTest(GameMode mode = GameMode::TDM) : BotBodyFixture(mode) {}

  // A hit dealt by the local player. Player() runs first so that the player's member is registered
  // and on team 1 before the hit is credited; it also moves the player back to the default spot if
  // a test had placed them elsewhere.
  DamageData FromPlayer(float damage, int gunId = 8) {
    Player();
    DamageData d;
    d.Damage = damage;
    d.Cause = DamageCause::Player;
    d.KorvexActor = gameManager_->LocalActor;
    d.ActorViewID = zn_GameManager::LocalPlayerViewID();
    d.GunID = gunId;
    // The place the hit came from, not a unit vector: the player's default position (0, 0, 10)
    // raised by 1 m.
    d.Direction = {0, 1, 10};
    return d;
  }
  // A hit dealt by a bot. The shooter's record is looked up by name, so the shooter must come from
  // AddBot, which files the record under that name.
  DamageData FromBot(BotController& shooter, float damage) {
    DamageData d;
    d.Damage = damage;
    d.Cause = DamageCause::Bot;
    d.KorvexActor = gameManager_->GetKorvexPlayer(shooter.Member()->Name);
    d.ActorViewID = shooter.Member()->Id;
    d.GunID = 8;
    return d;
  }
  static int Property(std::string_view key) {
    return zn_Extensions::GetPlayerProperty(Engine::OfflineRoom::LocalPlayer(), key);
  }
};

// Uses 140 instead of the default tier's 100, so a health value that ignored the tier would be
// caught. The default value is checked too, since healing is capped at the tier's health.
TEST_F(BotHealthTest, StartsAtTheTiersHealthAndEveryBoxReportsToIt) {
  BotTier tier = DefaultTier();
  tier.Health = 140;
  BotController& bot = AddBot({0, 0, 0}, 2, tier);
  EXPECT_EQ(HealthValue(bot), 140.0f);
  EXPECT_EQ(HealthOf(bot).Health()->DefaultValue(), 140.0f);
  ASSERT_EQ(HealthOf(bot).hitBoxes.size(), 10u);
  int heads = 0;
  for (const auto& box : HealthOf(bot).hitBoxes) {
    EXPECT_EQ(box->healthController.Get(), &HealthOf(bot));
    EXPECT_EQ(box->gameObject().Tag(), "AI");
    EXPECT_EQ(box->gameObject().Layer(), Engine::Physics::Layer::HitBox);
    heads += box->isHead ? 1 : 0;
  }
  EXPECT_EQ(heads, 1);
}

// One hit on a fresh bot with 100 health, and the health it should cost. headCoef matters for
// bullets alone; the knife path never passes it on.
struct HitCase {
  const char* name;
  bool head;
  bool knife;
  float damage;
  float headCoef;
  float expectedLoss;
};

class BotHitTable : public BotHealthTest, public ::testing::WithParamInterface<HitCase> {};

// Drives the two ways into a hit box: DoDamage for the knife and ReceiveDamage for bullets. The
// loss is measured from the default tier's 100, so an expected loss of 100 is a kill, and the
// box's ID must be recorded in that case too.
TEST_P(BotHitTable, LosesWhatTheBoxMakesOfTheHit) {
  const HitCase& c = GetParam();
  BotController& bot = AddBot({0, 0, 0});
  zn_AIHitBox& box = Box(bot, c.head);
  int lastBox = -1;
  if (c.knife) {
    box.DoDamage(static_cast<int>(c.damage), "Weapon_4", {0, 1, 1}, zn_GameManager::LocalPlayerViewID(), false, Team::Team1);
  } else {
    DamageData d = FromPlayer(c.damage);
    d.HeadDamageCoef = c.headCoef;
    box.ReceiveDamage(d);
  }
  lastBox = HealthOf(bot).lastHitBoxHitted;
  EXPECT_FLOAT_EQ(100.0f - HealthValue(bot), c.expectedLoss);
  EXPECT_EQ(lastBox, box.ID);
}

// A bullet of 20 with multiplier 3 costs 20 on the body and 20 * 3 = 60 on the head. The knife's
// own damage counts on the body, but on the head both 35 and 5 cost the full 100.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BotHitTable,
    ::testing::Values(HitCase{"BulletOnTheBody", false, false, 20, 3, 20},
                      HitCase{"BulletOnTheHeadTakesTheWeaponsMultiplier", true, false, 20, 3, 60},
                      HitCase{"KnifeOnTheBody", false, true, 35, 1, 35},
                      HitCase{"KnifeOnTheHeadDealsAHundredWhateverItsDamage", true, true, 35, 1, 100},
                      HitCase{"KnifeOnTheHeadOfAWeakBlade", true, true, 5, 1, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// 100 - 70 leaves 30, and the hit of 500 must stop at 0 instead of going to -470. The second half
// hits the dead bot again: neither Damaged nor Died may be raised, or a single kill could be
// counted twice.
TEST_F(BotHealthTest, AHitBeyondTheHealthLeftKillsOnceAndLaterHitsAreIgnored) {
  BotController& bot = AddBot({0, 0, 0});
  int died = 0;
  auto sub = bot.Died.Subscribe([&](BotController&) { ++died; });
  HealthOf(bot).DoDamage(70, "Weapon_8", {}, 0, true, false, 0);
  HealthOf(bot).DoDamage(500, "Weapon_8", {}, 0, true, false, 0);
  EXPECT_EQ(HealthValue(bot), 0.0f);
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(bot.IsDead());
  EXPECT_TRUE(bot.gameObject().Name().ends_with(" (die)"));
  EXPECT_FALSE(gameManager_->GetKorvexPlayer(bot.Member()->Name)->isAlive);
  int damaged = 0;
  auto hits = HealthOf(bot).Damaged().Subscribe([&](int) { ++damaged; });
  Box(bot, false).ReceiveDamage(FromPlayer(10));
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(died, 1);
}

// 100 - 30 + 10 gives 80; healing by 500 then stops at the tier's 100.
TEST_F(BotHealthTest, NegativeDamageHealsButNeverAboveTheTiersHealth) {
  BotController& bot = AddBot({0, 0, 0});
  HealthOf(bot).DoDamage(30, "Weapon_8", {}, 0, true, false, 0);
  HealthOf(bot).DoDamage(-10, "Weapon_8", {}, 0, true, false, 0);
  EXPECT_EQ(HealthValue(bot), 80.0f);
  HealthOf(bot).DoDamage(-500, "Weapon_8", {}, 0, true, false, 0);
  EXPECT_EQ(HealthValue(bot), 100.0f);
}

// A single hit of 150 causes both events. The listener writes down whether the bot was dead when
// Damaged reached it, so the test fixes the state seen by listeners as well as the order of the
// calls.
TEST_F(BotHealthTest, DamagedIsRaisedWithTheDealerBeforeTheDeathIsHandled) {
  BotController& bot = AddBot({0, 0, 0});
  std::vector<std::string> order;
  auto damaged = HealthOf(bot).Damaged().Subscribe([&](int dealer) {
    order.push_back("damaged " + std::to_string(dealer) + (bot.IsDead() ? " dead" : " alive"));
  });
  auto died = bot.Died.Subscribe([&](BotController&) { order.push_back("died"); });
  Box(bot, false).ReceiveDamage(FromPlayer(150));
  const std::string dealer = std::to_string(zn_GameManager::LocalPlayerViewID());
  EXPECT_EQ(order, (std::vector<std::string>{"damaged " + dealer + " alive", "died"}));
}

// Two hits with different outcomes: 40 on the body leaves 60, then 40 * 5 = 200 on the head kills.
// Each hit raises a marker pair of (head, killed), but only the second may produce a kill event,
// score and a feed line.
TEST_F(BotHealthTest, APlayersKillFeedsTheKillFeedScoreHeadshotsTheKillEventAndTheTeamPoint) {
  BotController& bot = AddBot({0, 0, 0});
  std::vector<KillInfo> kills;
  auto sub = zn_EventHandler::onLocalKill().Subscribe([&](const KillInfo& info) { kills.push_back(info); });
  std::vector<std::pair<bool, bool>> markers;
  auto hits = zn_EventHandler::OnHitByLocalPlayer().Subscribe([&](bool head, bool killed) { markers.emplace_back(head, killed); });
  DamageData d = FromPlayer(40);
  Box(bot, false).ReceiveDamage(d);
  d.HeadDamageCoef = 5;
  Box(bot, true).ReceiveDamage(d);

  EXPECT_EQ(markers, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_EQ(kills[0].Killer, gameManager_->LocalName());
  EXPECT_EQ(kills[0].Killed, bot.Member()->Name);
  EXPECT_EQ(kills[0].KillMethod, "Weapon_8");
  EXPECT_TRUE(kills[0].byHeadShot);
  // The rewards are read from the game data or its defaults, so the test holds whatever amounts
  // are configured there.
  const ScoreRewards& score = zn_GameData::InstanceOrDefaults().ScoreReward;
  EXPECT_EQ(Property(PropertiesKeys::Kills), 1);
  EXPECT_EQ(Property(PropertiesKeys::Score), score.ScorePerKill + score.ScorePerHeadShot);
  EXPECT_EQ(gameManager_->Headshots, 1);
  ASSERT_EQ(zn_KillFeed::Instance()->Lines().size(), 1u);
  const zn_KillFeed::KillLine& line = zn_KillFeed::Instance()->Lines()[0];
  EXPECT_EQ(line.killer, gameManager_->LocalName());
  EXPECT_EQ(line.gunID, 8);
  EXPECT_EQ(line.killerTeam, Team::Team1);
  EXPECT_TRUE(line.byHeadshot);
  // A kill by the player must not also be reported to the bots' population, which keeps the kills
  // of bots.
  EXPECT_TRUE(manager_.kills.empty());
}

// The counterpart of the player's kill: the population receives the killer's id, the feed shows
// its name and team, and the local player's kills and score stay at 0.
TEST_F(BotHealthTest, ABotsKillIsCreditedToThatBotThroughThePopulation) {
  BotController& killer = AddBot({5, 0, 0}, 1);
  BotController& victim = AddBot({0, 0, 0}, 2);
  Box(victim, false).ReceiveDamage(FromBot(killer, 150));
  EXPECT_EQ(manager_.kills, std::vector<int>{killer.Member()->Id});
  ASSERT_EQ(zn_KillFeed::Instance()->Lines().size(), 1u);
  EXPECT_EQ(zn_KillFeed::Instance()->Lines()[0].killer, killer.Member()->Name);
  EXPECT_EQ(zn_KillFeed::Instance()->Lines()[0].killerTeam, Team::Team1);
  EXPECT_EQ(Property(PropertiesKeys::Kills), 0);
  EXPECT_EQ(Property(PropertiesKeys::Score), 0);
}

// The kill feed's weapon of a bot's kill, from the name its shot or blast carries.
TEST_F(BotHealthTest, ABotsKillNamesItsWeaponOrItsBlastInTheFeed) {
  struct Case {
    std::string weaponName;
    int gunID;
  };
  // Feed icons that are not weapons are stored as -1 - index: index 0 becomes -1 and index 2
  // becomes -3. They stay negative, so they cannot clash with weapon ids, which start at 0.
  const int blast = -1 - zn_KillFeed::GetCustomIconIndex("Explosion");
  for (const Case& c : {Case{WeaponData::GetWeapon(8).Name, 8}, Case{WeaponData::GetWeapon(3).Name, 3},
                        Case{"Grenade", blast}, Case{"cmd:Explosion", blast}}) {
    SCOPED_TRACE(c.weaponName);
    // Each case needs a new pair because its victim dies. The feed keeps lines from earlier cases,
    // so the last line is the one to check.
    BotController& killer = AddBot({5, 0, 0}, 1);
    BotController& victim = AddBot({0, 0, 0}, 2);
    HealthOf(victim).DoDamage(500.0f, c.weaponName, {5, 1, 0}, killer.Member()->Id, true, false, 0);
    ASSERT_TRUE(victim.IsDead());
    ASSERT_FALSE(zn_KillFeed::Instance()->Lines().empty());
    EXPECT_EQ(zn_KillFeed::Instance()->Lines().back().gunID, c.gunID);
  }
}

// The first tick falls inside the call itself: 100 - 7 = 93. The ticks at 0.5 and 1.0 s bring it
// to 79, with 0.05 s of margin in the wait. No dealer is passed, yet the three Damaged events must
// name the local player.
TEST_F(BotHealthTest, BurningTicksAtOnceAndThenEveryIntervalCreditedToThePlayerUntilCancelled) {
  BotController& bot = AddBot({0, 0, 0});
  std::vector<int> dealers;
  auto sub = HealthOf(bot).Damaged().Subscribe([&](int dealer) { dealers.push_back(dealer); });
  HealthOf(bot).DoRepetingDamage(7, 0.5f, std::nullopt);
  EXPECT_EQ(HealthValue(bot), 93.0f);
  Seconds(1.05f);
  EXPECT_EQ(HealthValue(bot), 79.0f);  // ticks at 0, 0.5 and 1.0 s
  HealthOf(bot).CancelRepetingDamage();
  Seconds(1.0f);
  EXPECT_EQ(HealthValue(bot), 79.0f);
  EXPECT_EQ(dealers, std::vector<int>(3, zn_GameManager::LocalPlayerViewID()));
}

// The first tick leaves 40 and the second, at 0.5 s, kills, so waiting 0.6 s is enough. The player
// is registered beforehand because the kill is credited to them.
TEST_F(BotHealthTest, AKillByBurningIsThePlayersWithTheBurnIcon) {
  BotController& bot = AddBot({0, 0, 0});
  Player();
  HealthOf(bot).DoRepetingDamage(60, 0.5f, std::nullopt);
  Seconds(0.6f);
  EXPECT_TRUE(bot.IsDead());
  EXPECT_EQ(Property(PropertiesKeys::Kills), 1);
  ASSERT_EQ(zn_KillFeed::Instance()->Lines().size(), 1u);
  EXPECT_EQ(zn_KillFeed::Instance()->Lines()[0].gunID, -1 - zn_KillFeed::GetCustomIconIndex("Burn"));
}

// Friendly fire by mode: who may hurt a bot of team 2.
struct FireCase {
  GameMode mode;
  const char* dealer;  // "ally" (a bot of team 2), "enemy" (a bot of team 1), "self", "player" (team 1)
  bool hurts;
};

// GetParam() can already be read in the constructor, which is where the mode is needed to create
// the room.
class FriendlyFireTable : public BotHealthTest, public ::testing::WithParamInterface<FireCase> {
 protected:
  FriendlyFireTable() : BotHealthTest(GetParam().mode) {}
};

// The same three bots stand in the room in each case and only the dealer changes. For "self" the
// victim's own id and record are used. A hit of 10 either lands, leaving 90, or is ignored,
// leaving 100.
TEST_P(FriendlyFireTable, HitsFromAlliesAreIgnored) {
  const FireCase& c = GetParam();
  BotController& victim = AddBot({0, 0, 0}, 2);
  BotController& ally = AddBot({3, 0, 0}, 2);
  BotController& enemy = AddBot({-3, 0, 0}, 1);
  const std::string dealer = c.dealer;
  DamageData d = dealer == "player" ? FromPlayer(10) : FromBot(dealer == "ally" ? ally : dealer == "enemy" ? enemy : victim, 10);
  Box(victim, false).ReceiveDamage(d);
  EXPECT_EQ(HealthValue(victim), c.hurts ? 90.0f : 100.0f);
}

// In TDM the team decides, and a bot counts as its own ally. In MS no bot hurts another, whichever
// team it is on, while the player still does. In FFA teams give no protection, and a bot can even
// hurt itself.
INSTANTIATE_TEST_SUITE_P(
    Modes, FriendlyFireTable,
    ::testing::Values(FireCase{GameMode::TDM, "ally", false}, FireCase{GameMode::TDM, "enemy", true},
                      FireCase{GameMode::TDM, "self", false}, FireCase{GameMode::TDM, "player", true},
                      FireCase{GameMode::MS, "ally", false}, FireCase{GameMode::MS, "enemy", false},
                      FireCase{GameMode::MS, "player", true}, FireCase{GameMode::FFA, "ally", true},
                      FireCase{GameMode::FFA, "enemy", true}, FireCase{GameMode::FFA, "self", true},
                      FireCase{GameMode::FFA, "player", true}),
    [](const auto& info) {
      // Builds names such as "TDM_ally", which must be unique within the suite and may hold only
      // letters, digits and underscores.
      return std::string(Engine::EnumName(info.param.mode)) + "_" + info.param.dealer;
    });

// Four seconds give the limbs time to come to rest. A limb may sink up to 5 cm below the floor's
// top at y = 0, and none may end higher than 0.5 m, which a body still standing or propped up
// would fail.
TEST_F(BotHealthTest, DeathDropsTheBodyAsARagdollThatSettlesOnTheFloor) {
  BotController& bot = AddBot({0, 0, 0});
  Frames(10);
  Box(bot, false).ReceiveDamage(FromPlayer(150));
  auto* ragdoll = bot.gameObject().GetComponent<BotRagdoll>();
  ASSERT_TRUE(ragdoll->Fallen());
  Seconds(4.0f);
  float highest = 0.0f;
  for (const auto& limb : ragdoll->limbs) {
    EXPECT_FALSE(limb->IsKinematic());
    EXPECT_EQ(limb->gameObject().Layer(), Engine::Physics::Layer::Ragdoll);
    const Engine::Vector3 p = limb->transform().Position();
    EXPECT_GT(p.y, -0.05f) << limb->gameObject().Name() << " fell through the floor";
    highest = std::max(highest, p.y);
  }
  EXPECT_LT(highest, 0.5f);  // lying down, not standing
  EXPECT_TRUE(ragdoll->torso->transform().Find("WeaponContainer") != nullptr);  // the weapon fell with it
}

// Once it has settled, a dead body leaves the simulation but not the world: it keeps its pose, its
// joints are gone, rays still meet it, and removing the bot releases every body it had.
TEST_F(BotHealthTest, ASettledRagdollFreezesInItsPoseAndGoesWithTheBot) {
  Engine::Physics::PhysicsWorld& world = physics_->World();
  // Counted before the bot exists, so the floor is included and the final comparison shows whether
  // the bot left any body behind.
  const std::size_t bodiesBefore = world.BodyCount();
  BotController& bot = AddBot({0, 0, 0});
  Frames(10);
  Box(bot, false).ReceiveDamage(FromPlayer(150));
  auto* ragdoll = bot.gameObject().GetComponent<BotRagdoll>();
  Frames(2);
  EXPECT_FALSE(ragdoll->Frozen());  // still falling
  EXPECT_GT(world.JointCount(), 0u);
  // kLongestFall bounds how long a body may stay in the simulation, so past it the ragdoll must be
  // frozen even if it was still moving.
  Seconds(BotRagdoll::kLongestFall + 0.1f);
  ASSERT_TRUE(ragdoll->Frozen());
  EXPECT_EQ(world.JointCount(), 0u);

  std::vector<Engine::Vector3> pose;
  for (const auto& limb : ragdoll->limbs) {
    EXPECT_FALSE(limb->IsActiveAndEnabled()) << limb->gameObject().Name() << " is still simulated";
    pose.push_back(limb->transform().Position());
  }
  Seconds(1.0f);
  // Compared exactly, without a tolerance: a limb still being simulated could drift by a tiny
  // amount and fail here.
  for (std::size_t i = 0; i < pose.size(); ++i) EXPECT_EQ(ragdoll->limbs[i]->transform().Position(), pose[i]);

  const Engine::Vector3 torso = ragdoll->torso->transform().Position();
  Engine::Physics::RaycastHit hit;
  // Starts 2 m above the torso and reaches 3 m down, far enough to meet the body. The layer check
  // tells it from the floor, which the ray could hit as well.
  ASSERT_TRUE(Engine::Physics::Raycast(torso + Engine::Vector3(0, 2, 0), {0, -1, 0}, &hit, 3.0f));
  EXPECT_EQ(hit.layer, Engine::Physics::Layer::Ragdoll);

  Engine::Destroy(bot.gameObject());
  // One frame lets the destruction take effect before the bodies and joints are counted.
  Frames(1);
  EXPECT_EQ(world.BodyCount(), bodiesBefore);
  EXPECT_EQ(world.JointCount(), 0u);
}

// A kill by a blast throws the body away from the burst before it settles.
TEST_F(BotHealthTest, ABlastKillThrowsTheBodyAwayFromTheBurst) {
  BotController& bot = AddBot({0, 0, 0});
  Frames(10);
  Player();
  // The third argument is the burst's position, 1.5 m to the -X side and low, so the push must
  // carry the body towards +X. The torso has to end more than 0.5 m that way, further than a plain
  // collapse on the spot is expected to take it.
  HealthOf(bot).DoDamage(500, "Grenade", {-1.5f, 0.3f, 0.0f}, zn_GameManager::LocalPlayerViewID(), false, false, 0);
  auto* ragdoll = bot.gameObject().GetComponent<BotRagdoll>();
  ASSERT_TRUE(ragdoll->Fallen());
  Seconds(BotRagdoll::kLongestFall + 0.1f);
  EXPECT_TRUE(ragdoll->Frozen());
  EXPECT_GT(ragdoll->torso->transform().Position().x, 0.5f);
}

}  // namespace

namespace {

// The target carries the member's id, so an aimed-at target can be matched to its bot. The zones
// must have real height, over 1 m for the body and 0.1 m for the head. The target object outlives
// the kill along with the body, which is why IsDead has to change.
TEST_F(BotHealthTest, TheBotIsATargetOfTheAimAssistanceUntilItDies) {
  BotController& bot = AddBot({0, 0, 0});
  auto* target = bot.targetableObject.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Id, bot.Member()->Id);
  EXPECT_FALSE(target->IsDead);
  EXPECT_GT(target->Zone(TargetableObject::ZoneType::Body).Size().y, 1.0f);
  EXPECT_GT(target->Zone(TargetableObject::ZoneType::Head).Size().y, 0.1f);
  Box(bot, false).ReceiveDamage(FromPlayer(500));
  EXPECT_TRUE(target->IsDead);
}

}  // namespace
