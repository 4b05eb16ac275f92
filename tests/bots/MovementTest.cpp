// The movement actions and routes over a real navigation mesh: following, patrolling, going back,
// holding a point and strafing.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotTargetController.h"
#include "bots/Waypoints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Testing {
namespace {

using Engine::Vector3;

// Fixture for the tests on routes and walking. It puts an empty Waypoints component into the
// scene, which a patrolling bot finds without being handed it, so a test adds its routes before
// the bot's first frame. Bots usually get a set with a single action, which keeps running because
// nothing competes with it, and results are read from the navigation agent's destination or the
// bot's position.
class MovementTest : public BotsFixture {
 protected:
  MovementTest() : waypoints_(Engine::GameObject::Create("Waypoints").AddComponent<Waypoints>()) {}

  // A set running only `action` (it scores 0, nothing else exists).
  static std::shared_ptr<const BotBehaviourSet> Only(ActionData action) { return SetOf({std::move(action)}, {}, 100.0f); }

  // Distance on the ground plane. Height is left out because the mesh may place bots and
  // destinations slightly off the floor height the tests write.
  static float Horizontal(Vector3 a, Vector3 b) { return glm::length(Engine::Vector2(a.x - b.x, a.z - b.z)); }

  Waypoints& waypoints_;
};

// GetNext moves on before it returns and wraps at the end. From a fresh copy of three points the
// indices are 1, 2, 0, 1, hence x = 2, 3, 1, 2.
TEST_F(MovementTest, AFreshRouteCopyWalksFromTheSecondPointAndCopiesKeepTheirOwnProgress) {
  waypoints_.AddWay(::Team::Team1, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  std::optional<Way> first = waypoints_.GetRandomWay(::Team::Team1);
  std::optional<Way> second = waypoints_.GetRandomWay(::Team::Team1);
  ASSERT_TRUE(first && second);
  std::vector<float> visited;
  for (int i = 0; i < 4; ++i) visited.push_back(first->GetNext().x);
  EXPECT_EQ(visited, (std::vector<float>{2, 3, 1, 2}));
  // The second copy still starts at its second point although the first has moved four times, so
  // bots sharing a route do not push each other along it.
  EXPECT_EQ(second->GetNext().x, 2.0f);
  EXPECT_EQ(first->FirstPoint().x, 1.0f);
}

TEST_F(MovementTest, RoutesAreDrawnFromTheTeamsOwnOrFromAllForNone) {
  waypoints_.AddWay(::Team::Team1, {{1, 0, 0}, {1, 0, 1}});
  waypoints_.AddWay(::Team::Team2, {{2, 0, 0}, {2, 0, 1}});
  waypoints_.AddWay(::Team::None, {{3, 0, 0}, {3, 0, 1}});
  // Each route's x coordinate serves as its tag and as the index here; slot 0 stays unused.
  int seen[4] = {};
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(waypoints_.GetRandomWay(::Team::Team2)->FirstPoint().x, 2.0f);
    ++seen[static_cast<int>(waypoints_.GetRandomWay(::Team::None)->FirstPoint().x)];
  }
  // 300 draws over three routes give about 100 each. The bound of 60 lies nearly five standard
  // deviations below that, so chance hardly ever fails the test.
  for (int x = 1; x <= 3; ++x) EXPECT_GT(seen[x], 60) << x;
  Waypoints& empty = Engine::GameObject::Create("Other").AddComponent<Waypoints>();
  // With no routes at all the result is an empty optional, which callers have to test before use.
  EXPECT_FALSE(empty.GetRandomWay(::Team::None));
}

TEST_F(MovementTest, APatrolWalksItsRouteInALoopUntilATargetIsSet) {
  waypoints_.AddWay(::Team::Team2, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
  ActionData patrol = Action(ActionKind::GoToWaypoint, {}, 0.1f);
  patrol.stopDistance = 1.0f;
  TestBot& bot = AddBot({0, 0, 0}, Only(patrol), 2);
  std::vector<Vector3> reached;
  // Capped at 1800 frames, 30 s at 60 frames a second, so a bot that gets stuck fails the size
  // check instead of hanging the test.
  for (int i = 0; i < 60 * 30 && reached.size() < 4; ++i) {
    Frames(1);
    const Vector3 heading = bot.Agent().Destination();
    // A destination counts as new when it lies more than 0.5 m from the last one recorded. The
    // route's points are at least 10 m apart, so small shifts from snapping to the mesh add no
    // entries.
    if (reached.empty() || Horizontal(reached.back(), heading) > 0.5f) reached.push_back(heading);
  }
  ASSERT_EQ(reached.size(), 4u);
  EXPECT_LT(Horizontal(reached[0], {10, 0, 0}), 0.3f);
  EXPECT_LT(Horizontal(reached[1], {10, 0, 10}), 0.3f);
  EXPECT_LT(Horizontal(reached[2], {0, 0, 0}), 0.3f);
  // The fourth heading repeats the first, after passing the route's start point, which shows that
  // the loop closes.
  EXPECT_LT(Horizontal(reached[3], {10, 0, 0}), 0.3f);
  bot.Target().SetTarget(AddPlayer({-30, 0, -30}));
  EXPECT_FALSE(bot.Target().IsWayExist());
}

TEST_F(MovementTest, APatrolWithoutARouteForItsTeamLeavesTheBotWhereItIs) {
  // The only route belongs to Team1 and the bot is on team 2, so it must not borrow another team's
  // route.
  waypoints_.AddWay(::Team::Team1, {{0, 0, 0}, {10, 0, 0}});
  // Created before the bot runs, so that the message logged when the patrol starts is captured.
  Engine::LogCapture log;
  ActionData patrol = Action(ActionKind::GoToWaypoint, {}, 0.1f);
  TestBot& bot = AddBot({5, 0, 5}, Only(patrol), 2);
  const Vector3 start = bot.Position();
  Frames(60);
  EXPECT_LT(Horizontal(bot.Position(), start), 0.01f);
  EXPECT_FALSE(bot.Target().IsWayExist());
  EXPECT_TRUE(log.Contains("[GoToWaypoint::Start] the scene has no patrol route for team Team2"));
}

TEST_F(MovementTest, FollowingRepathsOnlyOnceTheTargetLeavesTheStopDistanceOfTheDestination) {
  RoomMemberPtr target = AddPlayer({20, 0, 0});
  ActionData follow = Action(ActionKind::FollowTarget, {}, 0.1f);
  follow.stopDistance = 3.0f;
  TestBot& bot = AddBot({0, 0, 0}, Only(follow));
  bot.Target().SetTarget(target);
  Frames(1);
  const Vector3 destination = bot.Agent().Destination();
  EXPECT_LT(Horizontal(destination, {20, 0, 0}), 0.3f);
  EXPECT_FLOAT_EQ(bot.Agent().stoppingDistance, 3.0f);
  // 22.5 is 2.5 m from the destination at 20, inside the stop distance of 3, so the path stays.
  // The later move to 23.5 is 3.5 m away and forces a new one.
  target->Transform->transform().SetPosition({22.5f, 0, 0});
  // 12 frames are 0.2 s, twice the action's interval of 0.1 s, so it has had its chance to repath.
  Frames(12);
  EXPECT_EQ(bot.Agent().Destination(), destination);  // within 3 m of it: no new path
  target->Transform->transform().SetPosition({23.5f, 0, 0});
  Frames(12);
  EXPECT_LT(Horizontal(bot.Agent().Destination(), {23.5f, 0, 0}), 0.3f);
  // The target is still followed after it was forgotten.
  bot.Target().ResetTarget();
  target->Transform->transform().SetPosition({23.5f, 0, 20});
  Frames(12);
  EXPECT_LT(Horizontal(bot.Agent().Destination(), {23.5f, 0, 20}), 0.3f);
  Seconds(10);
  // The stop distance of 3 m plus 0.2 m of slack. Ten seconds at 4 m/s cover 40 m, more than the
  // roughly 31 m from the start.
  EXPECT_LT(Horizontal(bot.Position(), {23.5f, 0, 20}), 3.2f);
}

TEST_F(MovementTest, ATargetOffTheMeshIsApproachedAtTheNearestMeshPointWithinTheStopDistance) {
  RoomMemberPtr target = AddPlayer({0, 0, 64});  // 4 m beyond the floor's edge
  ActionData follow = Action(ActionKind::FollowTarget, {}, 0.1f);
  follow.stopDistance = 5.0f;
  TestBot& bot = AddBot({0, 0, 40}, Only(follow));
  bot.Target().SetTarget(target);
  Frames(1);
  ASSERT_TRUE(bot.Agent().HasPath());
  // The destination is the mesh's edge near z = 60, not the target at 64. The 4 m left over are
  // within the stop distance of 5, so approaching that point makes sense.
  EXPECT_GT(bot.Agent().Destination().z, 59.0f);
  EXPECT_LE(bot.Agent().Destination().z, 60.0f);
}

TEST_F(MovementTest, GoingBackWalksToTheSpawnPointAndHoldingTurnsToItsFacing) {
  ActionData back = Action(ActionKind::GoToSpawnPoint, {}, 0.1f);
  back.stopDistance = 0.5f;
  TestBot& walker = AddBot({0, 0, 0}, Only(back));
  // Warped about 21 m away while the spawn point stays at the origin; 8 s at 4 m/s are enough for
  // the way back.
  walker.Agent().Warp({15, 0, 15});
  Frames(1);
  EXPECT_FLOAT_EQ(walker.Agent().stoppingDistance, 0.5f);
  Seconds(8);
  EXPECT_LT(Horizontal(walker.Position(), {0, 0, 0}), 0.6f);

  ActionData hold = Action(ActionKind::HoldPoint, {}, 0.0f);
  hold.rotationSpeed = 5.0f;
  TestBot& holder = AddBot({-10, 0, -10}, Only(hold), 0, 90.0f);
  // The agent must not turn the bot, or the turn could not be credited to HoldPoint. The identity
  // rotation below faces +Z, a quarter turn from the spawn point's facing.
  holder.Agent().updateRotation = false;
  holder.controller->transform().SetRotation(Engine::Identity());
  Frames(1);
  EXPECT_EQ(holder.animation->upper, BotUpperState::HoldPoint);
  Seconds(3);
  EXPECT_GT(holder.controller->transform().Forward().x, 0.99f);  // the spawn point looks along +X
}

// minCos is the cosine of the angle with a little slack: cos 0° = 1 becomes 0.999 and cos 60° =
// 0.5 becomes 0.49.
struct StrafeCase {
  const char* name;
  float angle;
  float minCos;  // of the angle between the step and the line away from the target
};

TEST_F(MovementTest, StrafeStepsAwayFromTheTargetWithinItsAngle) {
  const StrafeCase cases[] = {{"angle 0 backs straight away", 0.0f, 0.999f}, {"angle 60", 60.0f, 0.49f}};
  for (const StrafeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ActionData idle = Action(ActionKind::Idle, {}, 100.0f);
    SubActionData strafe;
    strafe.duration = 100.0f;
    strafe.updateInterval = 0.5f;
    strafe.fromToDistance = {3, 4};
    strafe.angle = c.angle;
    idle.subActions = {strafe};
    // Placed behind the bot on the Z axis, so straight away from it means +Z.
    RoomMemberPtr target = AddPlayer({0, 0, -5});
    TestBot& bot = AddBot({0, 0, 0}, Only(idle));
    bot.Target().SetTarget(target);
    bot.Agent().speed = 0.0f;  // stands still: every step is measured from the same place
    const Vector3 from = bot.Position();
    // Direction and length are drawn anew at each update, so ten steps are checked against the
    // limits rather than against one fixed point.
    for (int step = 0; step < 10; ++step) {
      Frames(30);  // one update each 0.5 s
      const Vector3 to = bot.Agent().Destination();
      Vector3 stepDir = to - from;
      stepDir.y = 0.0f;
      Vector3 away = from - target->Transform->transform().Position();
      away.y = 0.0f;
      EXPECT_GE(glm::dot(Engine::Normalized(stepDir), Engine::Normalized(away)), c.minCos);
      // The length is drawn from 3 to 4 m; 0.1 m on either side allows for the destination being
      // snapped to the mesh.
      EXPECT_GE(glm::length(stepDir), 2.9f);
      EXPECT_LE(glm::length(stepDir), 4.1f);
      // A strafe walks right up to its point, so a stop distance left from another action would
      // cut the step short.
      EXPECT_FLOAT_EQ(bot.Agent().stoppingDistance, 0.0f);
    }
    // Both leave play here, so that the next case's bot does not meet them.
    target->IsAlive = false;
    Kill(bot);
  }
}

}  // namespace
}  // namespace Testing
