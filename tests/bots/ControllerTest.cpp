// The bot controller's life (set-up of the parts, death, the end of the match, destruction), the
// fighting actions and the conditions that read the bot's surroundings.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "autoaim/TargetableObject.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotTargetController.h"
#include "match/zn_EventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Testing {
namespace {

struct FakeRig : IBotLookAtRig {
  void Init(std::weak_ptr<const BotTargetController> controller) override { target = std::move(controller); }
  std::weak_ptr<const BotTargetController> target;
};

class ControllerTest : public BotsFixture {};

TEST_F(ControllerTest, InitSetsUpEveryPartAndTheRigFollowsTheTargetController) {
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle)}));
  EXPECT_EQ(bot.weapon->inits, 1);
  EXPECT_EQ(bot.animation->inits, 1);
  EXPECT_FLOAT_EQ(bot.Agent().speed, 4.0f);

  // A bot built with a rig and an aim-assistance target.
  Engine::GameObject& body = Engine::GameObject::Create("Rigged");
  BotController& rigged = body.AddComponent<BotController>();
  FakeRig rig;
  // The rig and the aim target are attached before Init, because Init passes the target controller
  // to the one and the member's id to the other.
  rigged.ikController = &rig;
  TargetableObject& targetable = body.AddComponent<TargetableObject>();
  rigged.targetableObject = targetable;
  auto member = std::make_shared<RoomMember>();
  member->Id = 77;
  member->IsBot = true;
  BotInitData data;
  data.RoomMember = member;
  rigged.Init(manager_, data);  // no behaviour set given: the safe set
  EXPECT_EQ(rigged.InitData().BehaviourSet, SafeBehaviourSet());
  // The rig has to see the bot's own target controller, not a copy, so the raw addresses are
  // compared.
  EXPECT_EQ(rig.target.lock().get(), rigged.TargetController());
  EXPECT_EQ(targetable.Id, 77);
  rigged.Die();
  EXPECT_TRUE(targetable.IsDead);
  // The rig's view of the target controller ends with the bot.
  Engine::Destroy(body);
  int destroyed = 0;
  auto sub = bot.controller->Destroyed.Subscribe([&](BotController&) { ++destroyed; });
  Engine::Destroy(bot.controller->gameObject());
  // The results of both Destroy calls are read after a full frame, so the test does not depend on
  // destruction finishing inside the call.
  Frames(1);
  EXPECT_TRUE(rig.target.expired());
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ControllerTest, TheEndOfTheMatchOrLeavingStopsEveryBot) {
  // HasTarget draws from the first range while a target is held and from the second otherwise.
  // Equal bounds fix the draw: 2 with a target, -1 without. As Shoot is the sole action here, a
  // bot without a target has no action.
  const ConditionData held = Condition(ConditionKind::HasTarget, {2, 2}, {-1, -1});
  const auto set = SetOf({Action(ActionKind::Shoot, {held})});
  TestBot& first = AddBot({0, 0, 0}, set);
  TestBot& second = AddBot({5, 0, 0}, set);
  RoomMemberPtr player = AddPlayer({0, 0, 10});
  first.Target().SetTarget(player);
  second.Target().SetTarget(player);
  Frames(1);
  // An ASSERT, because the checks for a released trigger below would prove nothing if the bot had
  // never fired.
  ASSERT_TRUE(first.weapon->shooting);
  zn_EventHandler::OnRoundEnd().Raise();
  EXPECT_FALSE(first.controller->Enabled());
  EXPECT_FALSE(first.weapon->shooting);
  EXPECT_FALSE(first.Target().TargetExists());
  // The round's end switches the bot off without killing it: disabled, target dropped, yet not
  // dead.
  EXPECT_FALSE(first.controller->IsDead());
  // Spawned after the round end, so it is still running when GameLeft is raised and that event
  // alone accounts for its stop.
  TestBot& third = AddBot({9, 0, 0}, set);
  zn_EventHandler::GameLeft().Raise();
  EXPECT_FALSE(third.controller->Enabled());
  EXPECT_TRUE(second.weapon->disabled);
}

TEST_F(ControllerTest, ShootingHoldsTheTriggerAndAimsAtTheTargetsAimPoint) {
  const ConditionData visible = Condition(ConditionKind::TargetIsVisible, {2, 2}, {-1, -1});
  // Idle always scores 0.5. Shoot scores 2 while the target is visible and wins, or -1 when it is
  // not and loses to Idle.
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.5f)}), Action(ActionKind::Shoot, {visible})}));
  RoomMemberPtr player = AddPlayer({0, 0, 10});
  // An object apart from the player's own, so the aim check can tell the aim point from the
  // player's position.
  Engine::GameObject& chest = Engine::GameObject::Create("Chest");
  player->AimTarget = chest;
  bot.Target().SetTarget(player);
  bot.Target().SetTargetIsVisible(true);
  // Decides directly, without running a frame.
  bot.Behaviour().UpdateAction();
  EXPECT_TRUE(bot.weapon->shooting);
  EXPECT_TRUE(bot.aim->active);
  EXPECT_EQ(bot.aim->target, Engine::Ref<Engine::GameObject>(chest));
  // Set by hand so that the Idle state checked below must come from Shoot being stopped.
  bot.animation->upper = BotUpperState::Fire;
  // Losing the target decides again at once: Shoot falls to -1, Idle wins with 0.5 and Shoot's
  // stop releases trigger and aim, with no frame in between.
  bot.Target().ResetTarget();
  EXPECT_FALSE(bot.weapon->shooting);
  EXPECT_FALSE(bot.aim->active);
  EXPECT_EQ(bot.animation->upper, BotUpperState::Idle);
}

TEST_F(ControllerTest, AGrenadeIsThrownOncePerStartOfTheAction) {
  const ConditionData grenade = Condition(ConditionKind::HasGrenade, {2, 2}, {-1, -1});
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.5f)}), Action(ActionKind::ThrowGrenade, {grenade})},
                                         {}, 0.2f));
  bot.Target().SetTarget(AddPlayer({0, 0, 10}));
  // Two grenades, so that one remains after the throw and HasGrenade still holds. Without the
  // spare the action would lose at the next decision and a repeated throw could not show.
  bot.grenades->left = 2;
  // 30 frames of 0.05 s are 1.5 s; with a decision every 0.2 s the throw wins about seven more
  // times after its start.
  Frames(30, 0.05f);  // the throw wins and keeps winning: one throw only
  EXPECT_EQ(bot.grenades->thrown, 1);
  EXPECT_TRUE(bot.aim->active);
  Frames(10, 0.05f);  // one left: still winning, still the same start
  EXPECT_EQ(bot.grenades->thrown, 1);
  bot.grenades->left = 0;
  Frames(10, 0.05f);  // none left: Idle takes over and the aim lets go
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 0);
  EXPECT_FALSE(bot.aim->active);
}

struct ConditionCase {
  const char* name;
  ConditionKind kind;
  float parameter;     // NearPoint's radius, AppropriateDistanceToTarget's minDistance
  Engine::Vector3 at;  // the bot's position (spawned at the origin) or the target's
  bool holds;
};

// Traced with the cases: 2.9² = 8.41 is under 3² = 9 and holds, while 9 against 9 does not; 5.1² =
// 26.01 is over 25 and holds, while 25 against 25 does not.
TEST_F(ControllerTest, DistanceConditionsCompareSquaredDistancesStrictly) {
  const ConditionCase cases[] = {
      {"inside the spawn radius", ConditionKind::NearPoint, 3.0f, {2.9f, 0, 0}, true},
      {"on the spawn radius", ConditionKind::NearPoint, 3.0f, {3.0f, 0, 0}, false},
      {"target beyond the minimum", ConditionKind::AppropriateDistanceToTarget, 5.0f, {0, 0, 5.1f}, true},
      {"target on the minimum", ConditionKind::AppropriateDistanceToTarget, 5.0f, {0, 0, 5.0f}, false},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle)}));
    // Offsets start from where the bot really stands, since the mesh may set it at another height
    // than the one asked for and shift the cases that lie exactly on a boundary.
    const Engine::Vector3 origin = bot.Position();
    // Ranges {1, 1} and {0, 0} turn the drawn probability into the test's own result, exactly 1 or
    // 0.
    ConditionData condition = Condition(c.kind, {1, 1}, {0, 0});
    condition.radius = c.parameter;
    condition.minDistance = c.parameter;
    if (c.kind == ConditionKind::NearPoint) {
      // The bot is moved and its spawn point stays behind, so the offset becomes its distance from
      // that point.
      bot.controller->transform().SetPosition(origin + c.at);
    } else {
      bot.Target().SetTarget(AddPlayer(origin + c.at));
    }
    EXPECT_EQ(ConditionHolds(condition, bot.Behaviour()), c.holds);
    EXPECT_FLOAT_EQ(ConditionProbability(condition, bot.Behaviour()), c.holds ? 1.0f : 0.0f);
    if (c.kind == ConditionKind::AppropriateDistanceToTarget) {
      bot.Target().ResetTarget();  // a target no longer held never qualifies
      EXPECT_FALSE(ConditionHolds(condition, bot.Behaviour()));
    }
    Kill(bot);
  }
}

}  // namespace
}  // namespace Testing
