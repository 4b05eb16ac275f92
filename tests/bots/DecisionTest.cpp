// The behaviour engine's decisions: when it decides, how actions are scored and which one wins,
// and what a re-decision keeps.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotTargetController.h"

namespace Testing {
namespace {

class DecisionTest : public BotsFixture {};

struct ScoringCase {
  const char* name;
  std::vector<float> scores;  // one constant-scoring action each
  int expected;               // -1: no action
};

TEST_F(DecisionTest, TheBestScoreWinsTiesGoToTheLaterActionAndNegativesNeverRun) {
  const ScoringCase cases[] = {
      {"highest wins", {0.2f, 0.9f, 0.5f}, 1},
      {"a tie goes to the later action", {0.7f, 0.3f, 0.7f}, 2},
      {"exactly 0 is taken when nothing scores more", {-1.0f, 0.0f, -0.5f}, 1},
      {"an action without conditions scores 0", {-1.0f, -1.0f}, -1},
      {"all below 0 leave the bot without an action", {-0.1f, -3.0f}, -1},
  };
  for (const ScoringCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ActionData> actions;
    for (float score : c.scores) actions.push_back(Action(ActionKind::Idle, {Constant(score)}));
    TestBot& bot = AddBot({0, 0, 0}, SetOf(actions));
    bot.Behaviour().UpdateAction();
    EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), c.expected);
  }
  // Without conditions an action scores 0 and is taken over a negative one.
  TestBot& bare = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(-1)}), Action(ActionKind::Idle)}));
  bare.Behaviour().UpdateAction();
  EXPECT_EQ(bare.Behaviour().CurrentActionIndex(), 1);
}

TEST_F(DecisionTest, ConditionsAreSummedAndDrawnAnewFromTheirRanges) {
  // Action 0 scores 0.5 + [0, 1] from two conditions; action 1 a constant 1.0: each wins about half.
  const ConditionData noTarget = Condition(ConditionKind::HasTarget, {9, 9}, {0, 1});
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.5f), noTarget}),
                                          Action(ActionKind::Idle, {Constant(1.0f)})}));
  int first = 0;
  constexpr int kDecisions = 400;
  for (int i = 0; i < kDecisions; ++i) {
    bot.Behaviour().UpdateAction();
    first += bot.Behaviour().CurrentActionIndex() == 0;
  }
  EXPECT_GT(first, kDecisions * 3 / 10);
  EXPECT_LT(first, kDecisions * 7 / 10);
  // The true range is used once the test holds.
  bot.Target().SetTarget(AddPlayer({5, 0, 5}));
  bot.Behaviour().UpdateAction();
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 0);
}

TEST_F(DecisionTest, DecidesOnTheFirstFrameThenEveryInterval) {
  const ConditionData visible = Condition(ConditionKind::HasTarget, {2, 2}, {-1, -1});
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.1f)}), Action(ActionKind::Shoot, {visible})},
                                         {}, 1.0f));
  EXPECT_FALSE(bot.Behaviour().HasAction());
  Frames(1, 0.01f);
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 0);
  // A target held without a Reset waits for the next decision, 1 s after the first.
  bot.Target().SetTarget(AddPlayer({5, 0, 5}));
  Frames(90, 0.01f);
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 0);
  Frames(15, 0.01f);
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 1);
  EXPECT_TRUE(bot.weapon->shooting);
}

TEST_F(DecisionTest, LosingTheTargetRedecidesAtOnce) {
  const ConditionData held = Condition(ConditionKind::HasTarget, {2, 2}, {-1, -1});
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.1f)}), Action(ActionKind::Shoot, {held})},
                                         {}, 100.0f));
  bot.Target().SetTarget(AddPlayer({5, 0, 5}));
  Frames(1);
  ASSERT_EQ(bot.Behaviour().CurrentActionIndex(), 1);
  bot.Target().ResetTarget();
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 0);
  EXPECT_FALSE(bot.weapon->shooting);  // Shoot stopped
  EXPECT_FALSE(bot.aim->active);
}

TEST_F(DecisionTest, AnActionThatWinsAgainKeepsItsSubActionAndTimers) {
  ActionData idle = Action(ActionKind::Idle, {Constant(1.0f)}, 10.0f);
  SubActionData strafe;
  strafe.duration = 100.0f;
  strafe.updateInterval = 100.0f;
  strafe.fromToDistance = {1, 2};
  idle.subActions = {strafe, strafe, strafe};
  TestBot& bot = AddBot({0, 0, 0}, SetOf({idle}, {}, 0.1f));
  Frames(1, 0.05f);
  ASSERT_TRUE(bot.Behaviour().HasAction());
  const int subAction = bot.Behaviour().CurrentActionState()->currentSubAction;
  Frames(20, 0.05f);  // ten decisions later
  const ActionState& state = *bot.Behaviour().CurrentActionState();
  EXPECT_EQ(state.currentSubAction, subAction);
  EXPECT_NEAR(state.timer, 1.0f, 0.06f);  // never restarted
  EXPECT_NEAR(bot.Behaviour().SubActionStates()[state.firstSubAction + subAction].durationTimer, 1.0f, 0.06f);
}

TEST_F(DecisionTest, ASubActionIsRedrawnAfterItsDurationAndUpdatesOnItsInterval) {
  ActionData idle = Action(ActionKind::Idle, {}, 10.0f);
  SubActionData strafe;
  strafe.duration = 0.5f;
  strafe.updateInterval = 0.2f;
  strafe.fromToDistance = {1, 2};
  idle.subActions = {strafe};
  TestBot& bot = AddBot({0, 0, 0}, SetOf({idle}, {}, 100.0f));
  Frames(1, 0.1f);
  const ActionState& state = *bot.Behaviour().CurrentActionState();
  const SubActionState& sub = bot.Behaviour().SubActionStates()[state.firstSubAction];
  Frames(3, 0.1f);  // the start frame counts too: 0.4 s in all
  EXPECT_NEAR(sub.durationTimer, 0.4f, 1e-4f);
  EXPECT_NEAR(sub.updateTimer, 0.0f, 1e-4f);  // updated at 0.2 and 0.4 s
  Frames(1, 0.1f);  // 0.5 s: drawn again (the only one), timers from 0 plus this frame's update step
  EXPECT_NEAR(sub.durationTimer, 0.0f, 1e-4f);
  EXPECT_NEAR(sub.updateTimer, 0.1f, 1e-4f);
}

TEST_F(DecisionTest, ADeadBotStopsAndDecidesNothingMore) {
  const ConditionData held = Condition(ConditionKind::HasTarget, {2, 2}, {-1, -1});
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.1f)}), Action(ActionKind::Shoot, {held})}));
  bot.Target().SetTarget(AddPlayer({5, 0, 5}));
  Frames(1);
  ASSERT_TRUE(bot.weapon->shooting);
  int died = 0;
  auto sub = bot.controller->Died.Subscribe([&](BotController&) { ++died; });
  bot.controller->Die();
  bot.controller->Die();
  EXPECT_EQ(died, 1);
  EXPECT_FALSE(bot.controller->Enabled());
  EXPECT_FALSE(bot.weapon->shooting);
  EXPECT_TRUE(bot.weapon->disabled);
  EXPECT_TRUE(bot.animation->disabled);
  EXPECT_TRUE(bot.Agent().IsStopped());
  EXPECT_FALSE(bot.Target().TargetExists());
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 1);  // no new action after the reset
}

// A respawn initialises the dead bot again: its behaviour starts over as a new one's would, and
// its calculations follow the new life's events (and only once).
TEST_F(DecisionTest, ABotInitialisedAgainAfterItsDeathStartsOverAsANewOne) {
  const ConditionData held = Condition(ConditionKind::HasTarget, {2, 2}, {-1, -1});
  TestBot& bot = AddBot({0, 0, 0}, SetOf({Action(ActionKind::Idle, {Constant(0.1f)}), Action(ActionKind::Shoot, {held})},
                                         {Calculation(CalculationKind::GetDamage)}));
  const RoomMemberPtr attacker = AddPlayer({5, 0, 5});
  bot.Target().SetTarget(attacker);
  Frames(1);
  ASSERT_EQ(bot.Behaviour().CurrentActionIndex(), 1);
  Kill(bot);
  const BotBehaviourController* lastLife = &bot.Behaviour();

  bot.controller->Init(manager_, bot.controller->InitData());
  EXPECT_EQ(&bot.Behaviour(), lastLife) << "the same behaviour, started again";
  EXPECT_FALSE(bot.controller->IsDead());
  EXPECT_TRUE(bot.controller->Enabled());
  EXPECT_FALSE(bot.Behaviour().HasAction());
  EXPECT_FALSE(bot.Target().TargetExists());
  EXPECT_EQ(bot.Target().Target(), nullptr);
  Frames(1);
  EXPECT_EQ(bot.Behaviour().CurrentActionIndex(), 0) << "decides on its first frame, with no target";

  int turns = 0;
  const Engine::Subscription counting = bot.Target().Set.Subscribe([&] { ++turns; });
  bot.health->damaged.Raise(attacker->Id);
  EXPECT_EQ(bot.Target().Target(), attacker);
  EXPECT_EQ(turns, 1);
}

}  // namespace
}  // namespace Testing
