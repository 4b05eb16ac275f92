#pragma once
// The pieces of a behaviour set at run time. The parameters stay in the shared set; each bot owns
// only the state below (timers, progress, subscriptions), and the pieces' code works on a context
// of (parameters, state, the bot's behaviour).
#include <cstdint>

#include "match/RoomMember.h"
#include "platform/core/Event.h"

namespace Source::Scripts::AI {

struct ActionData;
struct CalculationData;
struct ConditionData;
struct SubActionData;
class BotBehaviourController;
class BotController;

struct SubActionState {
  float durationTimer = 0.0f;
  float updateTimer = 0.0f;
};

struct ActionState {
  float timer = 0.0f;
  std::uint32_t firstSubAction = 0;  // index of its first sub-action in the bot's sub-action states
  int currentSubAction = -1;         // index within the action's own sub-actions
  bool hasSubAction = false;
  float stopDistanceSq = 0.0f;       // FollowTarget: stopDistance²
};

struct CalculationState {
  float timer = 0.0f;
  float nearRadiusSq = 0.0f;  // VisibleTargets: LookRange²
  float farRadiusSq = 0.0f;   // VisibleTargets: (LookRange × outsideAngleRangeFactor)²
  float halfAngle = 0.0f;     // VisibleTargets: degrees
  int missedUpdates = 0;      // ForgetTarget: updates in a row without sight
  int forgetAfter = 1;        // ForgetTarget: ⌈ForgetTargetTime ÷ updateInterval⌉
  Engine::Subscription subscription;  // GetDamage: the health's Damaged; ForgetTarget: the target's Set
};

// Conditions: a random value from the true range when the test holds, else from the false range.
bool ConditionHolds(const ConditionData& condition, BotBehaviourController& behaviour);
float ConditionProbability(const ConditionData& condition, BotBehaviourController& behaviour);

// Calculations. Hearing and allies' choices come routed by SharedSenses: a shot by `shooter`
// heard by `listener`, and `setter`'s choice of `target` seen by its ally `observer`.
void HearShot(BotController& listener, float radiusSq, const RoomMemberPtr& shooter);
void ObserveAllyTarget(BotController& observer, float radiusSq, BotController& setter, const RoomMemberPtr& target);
void InitCalculation(const CalculationData& data, CalculationState& state, BotBehaviourController& behaviour);
void UpdateCalculation(const CalculationData& data, CalculationState& state, BotBehaviourController& behaviour);

// Actions: the kind's own part of Start (after the sub-action pick and the first update), of the
// update at the action's interval, and of Stop (after the sub-actions stopped).
void InitAction(const ActionData& data, ActionState& state);
void OnActionStart(const ActionData& data, ActionState& state, BotBehaviourController& behaviour);
void OnActionUpdate(const ActionData& data, ActionState& state, BotBehaviourController& behaviour);
void OnActionStop(const ActionData& data, ActionState& state, BotBehaviourController& behaviour);

// Sub-actions: the update at the sub-action's interval.
void OnSubActionUpdate(const SubActionData& data, BotBehaviourController& behaviour);

}  // namespace Source::Scripts::AI
