// The calculations: perception and targeting on their own timers or on events. Sight is the only
// one that replaces a target already held; the others act only while the bot holds none.
#include <cmath>

#include "bots/BehaviourPieces.h"
#include "bots/BotBehaviourConfig.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsScene.h"

namespace Source::Scripts::AI {
namespace {

constexpr float kEdgeDegrees = 1e-3f;

// Null once the population manager is gone, so each caller tests the result before using it.
RoomMembersController* Members(BotBehaviourController& behaviour) {
  BotsManager* manager = behaviour.Manager();
  return manager ? &manager->Members() : nullptr;
}

// Where a line of sight ends on a member: its aim point (chest), else its body.
Engine::Vector3 SightPoint(const RoomMember& member) {
  if (const Engine::GameObject* aim = member.AimTarget.Get()) return aim->transform().Position();
  if (const Engine::GameObject* body = member.Transform.Get()) return body->transform().Position();
  return Engine::Vector3(0.0f);
}

// Picks the nearest enemy that passes the range, cone and line tests, cheapest test first. Despite
// the names, nearRadiusSq is the full look range and farRadiusSq the reach outside the look cone.
// On equal distances the enemy found first stays.
void VisibleTargets(const CalculationData& data, CalculationState& state, BotBehaviourController& behaviour) {
  RoomMembersController* members = Members(behaviour);
  BotController& bot = behaviour.Bot();
  BotTargetController& target = behaviour.TargetController();
  if (!members || !bot.Member()) return;
  const Engine::Vector3 position = bot.transform().Position();
  const Engine::Vector3 forward = bot.transform().Forward();
  const Engine::Vector3 eyes = bot.Eyes().transform().Position();
  std::vector<const RoomMemberPtr*>& enemies = behaviour.Scratch();
  members->GetEnemiesWithin(*bot.Member(), position, std::sqrt(state.nearRadiusSq), enemies);
  const RoomMemberPtr* nearest = nullptr;
  float nearestSq = 0.0f;
  for (const RoomMemberPtr* enemy : enemies) {
    const Engine::Vector3 offset = members->PositionOf(enemy) - position;
    const float sq = Engine::SqrMagnitude(offset);
    // The query takes a plain radius, the root of the stored square, so the squared limit is
    // applied again to keep rounding from widening it.
    if (sq > state.nearRadiusSq) continue;
    // Outside the cone an enemy is seen only when close. The tolerance keeps an enemy exactly on
    // the cone's edge inside it despite the rounding of the angle.
    if (sq > state.farRadiusSq && Engine::Angle(forward, offset) > state.halfAngle + kEdgeDegrees) continue;
    if (nearest && sq >= nearestSq) continue;  // the line cast only for a nearer candidate
    // A hit means something on the masked layers stands between the eyes and the sight point, so
    // this enemy is skipped and a farther one can still win. Triggers do not block sight.
    if (Engine::Physics::Linecast(eyes, SightPoint(**enemy), nullptr, data.layerMask,
                                  Engine::Physics::QueryTriggerInteraction::Ignore)) {
      continue;
    }
    nearest = enemy;
    nearestSq = sq;
  }
  if (nearest) {
    // Runs on each update that sees an enemy, also for the one already held. Set is therefore
    // raised each time, which zeroes the ForgetTarget count, and the patrol route is cleared.
    target.SetTarget(*nearest);
    target.SetTargetIsVisible(true);
  } else {
    // Losing sight does not drop the target; it only lets ForgetTarget start counting.
    target.SetTargetIsVisible(false);
  }
}

void ForgetTarget(CalculationState& state, BotBehaviourController& behaviour) {
  BotTargetController& target = behaviour.TargetController();
  if (target.TargetIsVisible()) {
    state.missedUpdates = 0;
    return;
  }
  // With forgetAfter 3, the first two updates without sight return here and the third drops the
  // target. The count also runs while no target is held, which does no harm because taking one
  // sets it back to 0.
  if (++state.missedUpdates < state.forgetAfter) return;
  state.missedUpdates = 0;
  if (target.TargetExists()) target.ResetTarget();
}

// No line is cast here and the visibility flag is not touched, so the bot can hold a target it
// does not see.
void GetClosestTarget(BotBehaviourController& behaviour) {
  BotTargetController& target = behaviour.TargetController();
  RoomMembersController* members = Members(behaviour);
  if (target.TargetExists() || !members || !behaviour.Bot().Member()) return;
  if (const RoomMemberPtr* nearest = members->NearestEnemy(*behaviour.Bot().Member(), behaviour.Bot().transform().Position())) {
    target.SetTarget(*nearest);
  }
}

void GetRandomTarget(BotBehaviourController& behaviour) {
  BotTargetController& target = behaviour.TargetController();
  RoomMembersController* members = Members(behaviour);
  if (target.TargetExists() || !members || !behaviour.Bot().Member()) return;
  if (const RoomMemberPtr* pick = members->RandomEnemy(*behaviour.Bot().Member())) target.SetTarget(*pick);
}

// Registers the bot with the shared senses instead of keeping a subscription in the calculation's
// state. Without a manager or a room member nothing is registered.
void InitListenShot(BotBehaviourController& behaviour) {
  if (RoomMembersController* members = Members(behaviour); members && behaviour.Bot().Member()) {
    members->Senses().Listen(SharedSenses::Sense::Hearing, *behaviour.Bot().Member(), behaviour.Bot(),
                             behaviour.Config().ListenRange);
  }
}

void InitObserveSomeoneSetTarget(BotBehaviourController& behaviour) {
  if (RoomMembersController* members = Members(behaviour); members && behaviour.Bot().Member()) {
    members->Senses().Listen(SharedSenses::Sense::AllyTargets, *behaviour.Bot().Member(), behaviour.Bot(),
                             behaviour.Config().LookRange);
  }
}

void InitGetDamage(CalculationState& state, BotBehaviourController& behaviour) {
  IBotHealth* health = behaviour.Bot().HealthController.Get();
  if (!health) return;
  // The handler refers to the behaviour, so its subscription is kept in the calculation's state.
  // BotController::Init empties Damaged at the start of a life, so this has to be subscribed anew
  // for each one. The registry is looked up at every hit, because the manager may be gone by then.
  state.subscription = health->Damaged().Subscribe([&behaviour](int dealerId) {
    BotController& bot = behaviour.Bot();
    BotTargetController& target = behaviour.TargetController();
    RoomMembersController* members = Members(behaviour);
    if (target.TargetExists() || !members || !bot.Member()) return;
    const RoomMemberPtr* dealer = members->Find(dealerId);
    // Its own grenade, or a dealer already dead, is nobody to turn to.
    if (!dealer || (*dealer)->Id == bot.Member()->Id || !(*dealer)->IsAlive) return;
    target.SetTarget(*dealer);
  });
}

}  // namespace

// A shot is heard when the listener holds no target and the shooter, no ally of it, is within reach.
void HearShot(BotController& listener, float radiusSq, const RoomMemberPtr& shooter) {
  BotBehaviourController* behaviour = listener.BehaviourController();
  // A bot that died or was stopped at the end of the round is disabled and so takes no new target.
  if (!behaviour || !listener.Enabled() || !shooter || !shooter->IsAlive || !listener.Member()) return;
  BotTargetController& target = behaviour->TargetController();
  RoomMembersController* members = Members(*behaviour);
  if (target.TargetExists() || !members) return;
  if (shooter->Id == listener.Member()->Id || members->IsAllies(*shooter, *listener.Member())) return;
  // The edge counts as within reach: with radiusSq 400, a shooter exactly 20 away is heard.
  if (Engine::SqrMagnitude(members->PositionOf(*shooter) - listener.transform().Position()) <= radiusSq) {
    target.SetTarget(shooter);
  }
}

// An ally within reach chose a target: a bot holding none takes the same.
void ObserveAllyTarget(BotController& observer, float radiusSq, BotController& setter, const RoomMemberPtr& target) {
  BotBehaviourController* behaviour = observer.BehaviourController();
  if (!behaviour || !observer.Enabled() || &observer == &setter || !target || !observer.Member() || !setter.Member()) return;
  BotTargetController& own = behaviour->TargetController();
  RoomMembersController* members = Members(*behaviour);
  if (own.TargetExists() || !members || !members->IsAllies(*setter.Member(), *observer.Member())) return;
  if (Engine::SqrMagnitude(setter.transform().Position() - observer.transform().Position()) <= radiusSq) {
    // SetTarget raises SomeoneSetTarget in turn, so a choice can pass from ally to ally. The chain
    // ends because targetExists_ is set before that event and a bot already holding a target
    // returns above.
    own.SetTarget(target);
  }
}

void InitCalculation(const CalculationData& data, CalculationState& state, BotBehaviourController& behaviour) {
  const BotBehaviourConfig& config = behaviour.Config();
  switch (data.kind) {
    case CalculationKind::VisibleTargets: {
      state.nearRadiusSq = config.LookRange * config.LookRange;
      // With LookRange 20, a factor of 0.25 and LookAngle 90, the squares are 400 and 25 and the
      // half angle is 45. An enemy 10 away directly behind (100 > 25, 180 degrees) is missed,
      // while one 4 away (16) is noticed from any side.
      const float far = config.LookRange * data.outsideAngleRangeFactor;
      state.farRadiusSq = far * far;
      state.halfAngle = config.LookAngle * 0.5f;
      break;
    }
    case CalculationKind::ForgetTarget:
      // Turns the time into a number of updates, rounded up: 1 second at an interval of 0.4 gives
      // 2.5, so 3. The small subtraction keeps a quotient such as 6.00001 at 6 instead of 7, and a
      // time of 0 still gives 1. An interval of 0 would divide by zero, so it gets a count that is
      // practically never reached.
      state.forgetAfter = data.updateInterval > 0.0f
                              ? std::max(1, static_cast<int>(std::ceil(config.ForgetTargetTime / data.updateInterval - 1e-4f)))
                              : INT32_MAX;
      // The handler holds the state's address, so the state must stay in place while the
      // subscription lives.
      state.subscription = behaviour.TargetController().Set.Subscribe([&state] { state.missedUpdates = 0; });
      break;
    case CalculationKind::ListenShot: InitListenShot(behaviour); break;
    case CalculationKind::ObserveSomeoneSetTarget: InitObserveSomeoneSetTarget(behaviour); break;
    case CalculationKind::GetDamage: InitGetDamage(state, behaviour); break;
    case CalculationKind::GetClosestTarget:
    case CalculationKind::GetRandomTarget: break;
  }
}

void UpdateCalculation(const CalculationData& data, CalculationState& state, BotBehaviourController& behaviour) {
  switch (data.kind) {
    case CalculationKind::VisibleTargets: VisibleTargets(data, state, behaviour); break;
    case CalculationKind::ForgetTarget: ForgetTarget(state, behaviour); break;
    case CalculationKind::GetClosestTarget: GetClosestTarget(behaviour); break;
    case CalculationKind::GetRandomTarget: GetRandomTarget(behaviour); break;
    case CalculationKind::ListenShot:
    case CalculationKind::ObserveSomeoneSetTarget:
    case CalculationKind::GetDamage: break;  // event-driven
  }
}

}  // namespace Source::Scripts::AI
