// Perception and targeting: sight's range, cone and line of sight, forgetting, hearing, allies'
// targets by mode, damage, idle picking and the targets of the dead.
#include <gtest/gtest.h>

#include <cmath>

#include "BotsFixture.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Testing {
namespace {

// A set whose only action is Idle without conditions. It scores 0 and is always taken, so the bot
// stays where it was put and whatever happens to its target comes from the calculations or from
// the test itself.
std::shared_ptr<const BotBehaviourSet> Perceiving(std::vector<CalculationData> calculations) {
  return SetOf({Action(ActionKind::Idle)}, std::move(calculations));
}

// Fixture for sight, hearing and targeting. The constructor sets short, round ranges in the shared
// config before any bot exists, and a test that needs other values changes them before it adds its
// bot. Calculations run on their interval as frames pass or react at once to raised events, and
// the outcome is read from the bot's target controller: whether a target exists, whether it is
// visible and who it is.
class PerceptionTest : public BotsFixture {
 protected:
  PerceptionTest() {
    config_.LookRange = 10.0f;
    config_.LookAngle = 90.0f;
    config_.ListenRange = 15.0f;
    config_.ForgetTargetTime = 1.0f;
  }
};

struct SightCase {
  const char* name;
  Engine::Vector3 enemy;  // offset from the bot, which looks along +Z
  bool seen;
};

TEST_F(PerceptionTest, SightTakesTheRangeTheConeAndTheCloseRingAroundTheBot) {
  // LookRange 10, half angle 45°, seen all round within 10 × 0.3 = 3 m.
  const float edge = 10.0f / std::sqrt(2.0f);
  // edge is 10 ÷ √2 ≈ 7.07, so the case on the half angle lies at 6.36 on both axes: 9 m away at
  // exactly 45°. The case at (6.5, 6) is 8.8 m away, within range, but at about 47°, so the cone
  // alone rules it out.
  const SightCase cases[] = {
      {"ahead within range", {0, 0, 9}, true},
      {"exactly at LookRange", {0, 0, 10}, true},
      {"just beyond LookRange", {0, 0, 10.01f}, false},
      {"exactly on the half angle", {edge * 0.9f, 0, edge * 0.9f}, true},
      {"just outside the cone", {6.5f, 0, 6.0f}, false},
      {"behind, within the close ring", {0, 0, -2.9f}, true},
      {"behind, exactly on the close ring", {0, 0, -3.0f}, true},
      {"behind, beyond the close ring", {0, 0, -3.1f}, false},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestBot& bot = AddBot({0, 0, 0}, Perceiving({Sight()}));
    // On the bot's own height, where the mesh put it.
    RoomMemberPtr enemy = AddPlayer(bot.Position() + c.enemy);
    Frames(1, 0.1f);
    EXPECT_EQ(bot.Target().TargetExists(), c.seen);
    // A target found by sight is marked visible in the same update that sets it.
    EXPECT_EQ(bot.Target().TargetIsVisible(), c.seen);
    enemy->IsAlive = false;  // out of the next cases
    Kill(bot);
  }
}

TEST_F(PerceptionTest, WallsOnTheMaskBlockSightOthersDoNot) {
  Wall({0, 1, 5}, {4, 4, 0.5f});
  // The same wall on the AI layer, which the sight mask leaves out, so it does not hide the player
  // behind it. The lanes are 10 m apart and each bot is about 12.8 m from the other lane's player,
  // beyond LookRange, so neither can pick the wrong one.
  Wall({10, 1, 5}, {4, 4, 0.5f}, Engine::Physics::Layer::AI);
  RoomMemberPtr behindWall = AddPlayer({0, 0, 8});
  RoomMemberPtr behindBody = AddPlayer({10, 0, 8});
  // Both bots share team 2, which makes them allies in TDM, so neither becomes the other's target.
  TestBot& blocked = AddBot({0, 0, 0}, Perceiving({Sight()}), 2);
  TestBot& clear = AddBot({10, 0, 0}, Perceiving({Sight()}), 2);
  manager_.members->Init(GameMode::TDM, manager_.events);
  Frames(1, 0.1f);
  EXPECT_FALSE(blocked.Target().TargetExists());
  ASSERT_TRUE(clear.Target().TargetExists());
  EXPECT_EQ(clear.Target().Target(), behindBody);
}

// far is 9 m away and near about 5.1 m, both in the cone. held is out of sight, and a visible
// enemy replaces it even though it was never reset.
TEST_F(PerceptionTest, SightTakesTheNearestVisibleEnemyAndReplacesAHeldTarget) {
  RoomMemberPtr far = AddPlayer({0, 0, 9});
  RoomMemberPtr near = AddPlayer({1, 0, 5});
  RoomMemberPtr held = AddPlayer({-30, 0, -30});
  TestBot& bot = AddBot({0, 0, 0}, Perceiving({Sight()}));
  bot.Target().SetTarget(held);
  Frames(1, 0.1f);
  EXPECT_EQ(bot.Target().Target(), near);
  // Nothing in sight: the target stays held but unseen.
  near->IsAlive = false;
  // Clearing the flag ends sight of them but does not release the target: this bot has no
  // ForgetTarget calculation, and nothing here calls TryReset.
  far->IsAlive = false;
  Frames(10);
  EXPECT_TRUE(bot.Target().TargetExists());
  EXPECT_FALSE(bot.Target().TargetIsVisible());
  EXPECT_EQ(bot.Target().Target(), near);
}

TEST_F(PerceptionTest, AnUnseenTargetIsForgottenAfterTheRoundedUpNumberOfUpdates) {
  struct Case {
    float forgetTime, interval;
    int updates;  // ⌈forgetTime ÷ interval⌉
  };
  // Traced: 1.0 ÷ 0.3 = 3.33 gives 4 updates and 0.2 ÷ 0.25 = 0.8 gives 1, so even a forget time
  // shorter than the interval waits for one update. 0.3 ÷ 0.1 has to stay 3, not become 4 through
  // float rounding.
  const Case cases[] = {{1.0f, 0.25f, 4}, {1.0f, 0.3f, 4}, {0.3f, 0.1f, 3}, {0.2f, 0.25f, 1}, {2.0f, 0.25f, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forgetTime << " s every " << c.interval << " s");
    config_.ForgetTargetTime = c.forgetTime;
    TestBot& bot = AddBot({0, 0, 0}, Perceiving({Calculation(CalculationKind::ForgetTarget, c.interval)}));
    // Set by hand and never seen, as this bot has no sight calculation, so the count towards
    // forgetting runs from the first update.
    bot.Target().SetTarget(AddPlayer({40, 0, 40}));
    int updates = 0;
    // The cap turns a target that is never forgotten into a failed check instead of an endless
    // loop.
    while (bot.Target().TargetExists() && updates < 100) {
      Frames(1, c.interval);  // one update per frame
      ++updates;
    }
    EXPECT_EQ(updates, c.updates);
    Kill(bot);
  }
}

TEST_F(PerceptionTest, SightKeepsTheForgetTimerAtZero) {
  config_.ForgetTargetTime = 0.5f;
  RoomMemberPtr enemy = AddPlayer({0, 0, 5});
  TestBot& bot = AddBot({0, 0, 0}, Perceiving({Sight(0.1f), Calculation(CalculationKind::ForgetTarget, 0.1f)}));
  // 3 s in view, six times the forget time, so the target would be long gone if sight did not keep
  // setting the timer back.
  Frames(30, 0.1f);
  EXPECT_TRUE(bot.Target().TargetExists());
  enemy->Transform->transform().SetPosition({0, 0, -20});  // out of sight
  // Five updates of 0.1 s make up the 0.5 s, counted from zero because the enemy was seen until it
  // moved.
  Frames(5, 0.1f);
  EXPECT_FALSE(bot.Target().TargetExists());
}

TEST_F(PerceptionTest, BotsHearEnemyShotsWithinListenRangeWhileHoldingNoTarget) {
  manager_.members->Init(GameMode::TDM, manager_.events);
  TestBot& shooter = AddBot({0, 0, 0}, Perceiving({}), 1);
  // Exactly at ListenRange, which still counts as heard; the bot at 15.5 m is just outside.
  TestBot& enemyNear = AddBot({0, 0, 15}, Perceiving({Calculation(CalculationKind::ListenShot)}), 2);
  TestBot& enemyFar = AddBot({0, 0, -15.5f}, Perceiving({Calculation(CalculationKind::ListenShot)}), 2);
  TestBot& ally = AddBot({2, 0, 0}, Perceiving({Calculation(CalculationKind::ListenShot)}), 1);
  TestBot& busy = AddBot({0, 0, 5}, Perceiving({Calculation(CalculationKind::ListenShot)}), 2);
  RoomMemberPtr other = AddPlayer({30, 0, 30}, 1);
  // busy stands 5 m from the shooter and would hear it, but a held target takes precedence over a
  // sound.
  busy.Target().SetTarget(other);
  // Listeners react while the event is being raised, so the checks follow without a frame.
  manager_.events.Fired.Raise(*shooter.controller);
  EXPECT_EQ(enemyNear.Target().Target(), shooter.member);
  EXPECT_FALSE(enemyFar.Target().TargetExists());
  EXPECT_FALSE(ally.Target().TargetExists());
  EXPECT_EQ(busy.Target().Target(), other);
  // A bot does not hear itself, even in a free-for-all.
  manager_.members->Init(GameMode::FFA, manager_.events);
  // In a free-for-all everybody else is an enemy, so being an ally no longer explains the silence:
  // the shooter itself has to be left out.
  TestBot& alone = AddBot({50, 0, 50}, Perceiving({Calculation(CalculationKind::ListenShot)}));
  manager_.events.Fired.Raise(*alone.controller);
  EXPECT_FALSE(alone.Target().TargetExists());
}

TEST_F(PerceptionTest, ThePlayersShotIsHeardByBotsThatAreNotItsAllies) {
  manager_.members->Init(GameMode::TDM, manager_.events);
  RoomMemberPtr player = AddPlayer({0, 0, 0}, 1);
  TestBot& enemy = AddBot({10, 0, 0}, Perceiving({Calculation(CalculationKind::ListenShot)}), 2);
  TestBot& ally = AddBot({-10, 0, 0}, Perceiving({Calculation(CalculationKind::ListenShot)}), 1);
  // Within hearing range and an enemy, but without the ListenShot calculation, so a shot means
  // nothing to it.
  TestBot& deaf = AddBot({0, 0, 10}, Perceiving({}), 2);
  // The player's shot comes in through the member list's Senses, not through the Fired event used
  // for bots.
  manager_.members->Senses().OnShot(player);
  EXPECT_EQ(enemy.Target().Target(), player);
  EXPECT_FALSE(ally.Target().TargetExists());
  EXPECT_FALSE(deaf.Target().TargetExists());
  // A dead shooter is heard by nobody.
  enemy.Target().ResetTarget();
  // The enemy bot holds nothing at this point, so a shot it heard would show up as a new target.
  player->IsAlive = false;
  manager_.members->Senses().OnShot(player);
  EXPECT_FALSE(enemy.Target().TargetExists());
}

struct CopyCase {
  GameMode mode;
  bool nearAllyJoins;
};

// Only the ally's distance to the bot that set the target counts, not its distance to the target:
// the player stands 30 m from the spotter, far beyond LookRange, and near still joins.
TEST_F(PerceptionTest, AlliesWithinLookRangeTakeTheTargetABotSetsByMode) {
  const CopyCase cases[] = {{GameMode::FFA, false}, {GameMode::MS, true}, {GameMode::TDM, true}};
  const auto observing = Perceiving({Calculation(CalculationKind::ObserveSomeoneSetTarget)});
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(Engine::EnumName(c.mode));
    manager_.members->Init(c.mode, manager_.events);
    RoomMemberPtr player = AddPlayer({0, 0, 30}, 2);
    TestBot& spotter = AddBot({0, 0, 0}, observing, 1);
    // Exactly 10 m from the spotter, so LookRange is inclusive here as well. far, on the other
    // side, is 10.5 m from the spotter and 20.5 m from near, so the target does not reach it by
    // way of near either.
    TestBot& near = AddBot({0, 0, -10}, observing, 1);
    TestBot& far = AddBot({0, 0, 10.5f}, observing, 1);
    spotter.Target().SetTarget(player);
    EXPECT_EQ(near.Target().TargetExists(), c.nearAllyJoins);
    if (c.nearAllyJoins) {
      EXPECT_EQ(near.Target().Target(), player);
    }
    // 10.5 m from the spotter and farther from the ally that joined.
    EXPECT_FALSE(far.Target().TargetExists());
    // The room is kept from one case to the next, so these bots and the player must be out of play
    // before the mode changes.
    for (TestBot* bot : {&spotter, &near, &far}) Kill(*bot);
    player->IsAlive = false;
  }
}

TEST_F(PerceptionTest, ABotShotBySomeoneItCannotSeeTurnsToTheAttacker) {
  // 40 m away and behind the bot: four times LookRange and outside the cone.
  RoomMemberPtr attacker = AddPlayer({0, 0, -40});
  RoomMemberPtr other = AddPlayer({40, 0, 0});
  TestBot& bot = AddBot({0, 0, 0}, Perceiving({Calculation(CalculationKind::GetDamage)}));
  // Damage carrying the bot's own id must not make it target itself.
  bot.health->damaged.Raise(bot.member->Id);  // its own grenade
  EXPECT_FALSE(bot.Target().TargetExists());
  bot.health->damaged.Raise(attacker->Id);
  EXPECT_EQ(bot.Target().Target(), attacker);
  bot.health->damaged.Raise(other->Id);  // a target held ignores later attackers
  EXPECT_EQ(bot.Target().Target(), attacker);
}

TEST_F(PerceptionTest, IdlePickingTakesTheNearestOrARandomEnemyOnlyWhenNoneIsHeld) {
  manager_.members->Init(GameMode::TDM, manager_.events);
  RoomMemberPtr farEnemy = AddPlayer({0, 0, 50}, 2);
  // 35 m away and behind, beyond LookRange, yet picked: this calculation goes by distance alone
  // and needs no sight.
  RoomMemberPtr nearEnemy = AddPlayer({0, 0, -35}, 2);
  AddPlayer({0, 0, 1}, 1);  // an ally, nearer still
  TestBot& closest = AddBot({0, 0, 0}, Perceiving({Calculation(CalculationKind::GetClosestTarget)}), 1);
  Frames(1, 0.1f);
  EXPECT_EQ(closest.Target().Target(), nearEnemy);

  TestBot& random = AddBot({5, 0, 5}, Perceiving({Calculation(CalculationKind::GetRandomTarget, 0.1f)}), 1);
  int nearPicks = 0;
  for (int i = 0; i < 200; ++i) {
    // Released each round, because a target is drawn only while none is held; the frame of 0.1 s
    // that follows lasts exactly one interval and makes one draw.
    random.Target().ResetTarget();
    Frames(1, 0.1f);
    ASSERT_TRUE(random.Target().TargetExists());
    const RoomMemberPtr& pick = random.Target().Target();
    ASSERT_TRUE(pick == nearEnemy || pick == farEnemy);
    nearPicks += pick == nearEnemy;
  }
  // 200 draws between two enemies give about 100 each. The bounds of 60 and 140 are more than five
  // standard deviations away, so they catch a biased draw without failing by chance.
  EXPECT_GT(nearPicks, 60);
  EXPECT_LT(nearPicks, 140);
}

TEST_F(PerceptionTest, TheDeadLeaveEveryTargetAndEveryEnemyList) {
  TestBot& victim = AddBot({0, 0, 5}, Perceiving({}));
  TestBot& hunter = AddBot({0, 0, 0}, Perceiving({Sight()}));
  // About 28 m from the hunter, beyond LookRange, so the victim at 5 m is the one it sees.
  TestBot& other = AddBot({20, 0, 20}, Perceiving({}));
  RoomMemberPtr player = AddPlayer({-20, 0, 20});
  Frames(1, 0.1f);
  ASSERT_EQ(hunter.Target().Target(), victim.member);
  other.Target().SetTarget(player);
  // The population manager's part on a death: the hub's Died, then TryReset on every living bot.
  Kill(victim);
  // TryReset lets go only where the dead member is the held target: the hunter loses its victim,
  // while the other bot keeps the player.
  for (TestBot* bot : {&hunter, &other}) bot->Target().TryReset(*victim.member);
  EXPECT_FALSE(hunter.Target().TargetExists());
  EXPECT_TRUE(other.Target().TargetExists());
  std::vector<const RoomMemberPtr*> enemies;
  // Within the frame of the death too, not only from the next grid on.
  manager_.members->GetEnemiesWithin(*hunter.member, hunter.Position(), 100.0f, enemies);
  // The other bot and the player, each about 28 m away. The victim is closest of all at 5 m and
  // already missing, with no frame run since its death.
  EXPECT_EQ(enemies.size(), 2u);
  // The same vector is passed again; a count of 2 instead of 4 below shows that the call replaces
  // its contents rather than adding to them.
  manager_.members->GetEnemies(hunter.member->Id, enemies);
  for (const RoomMemberPtr* enemy : enemies) EXPECT_NE(*enemy, victim.member);
  EXPECT_EQ(enemies.size(), 2u);  // the other bot and the player
  // Several sight updates later the hunter must not have taken up the body in front of it again.
  Frames(5);
  EXPECT_FALSE(hunter.Target().TargetExists());
}

}  // namespace
}  // namespace Testing
