// The conditions that score actions; each reads the bot's target and surroundings.
#include "bots/BehaviourPieces.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace Source::Scripts::AI {
namespace {

// Squared distance from the bot to its target's body; false when the body is gone.
bool SqrDistanceToTarget(BotBehaviourController& behaviour, float& out) {
  // Target() may be one already dropped, so success here does not mean a target is held; the
  // caller checks TargetExists first. On failure `out` is left untouched.
  const RoomMemberPtr& target = behaviour.TargetController().Target();
  const Engine::GameObject* body = target ? target->Transform.Get() : nullptr;
  if (!body) return false;
  out = Engine::SqrMagnitude(body->transform().Position() - behaviour.Bot().transform().Position());
  return true;
}

}  // namespace

bool ConditionHolds(const ConditionData& condition, BotBehaviourController& behaviour) {
  BotTargetController& target = behaviour.TargetController();
  switch (condition.kind) {
    case ConditionKind::HasTarget: return target.TargetExists();
    case ConditionKind::TargetIsVisible: return target.TargetExists() && target.TargetIsVisible();
    case ConditionKind::HasGrenade: {
      IBotGrenadeController* grenades = behaviour.Bot().GrenadeController.Get();
      return grenades && grenades->HasGrenade();
    }
    case ConditionKind::NearPoint: {
      const Engine::Vector3 offset = behaviour.Bot().transform().Position() - behaviour.Bot().SpawnPoint().Position;
      // The edge is outside: with radius 5, a bot exactly 5 from its spawn point (25 < 25) is not
      // near.
      return Engine::SqrMagnitude(offset) < condition.radius * condition.radius;
    }
    case ConditionKind::AppropriateDistanceToTarget: {
      float sqrDistance = 0.0f;
      // The order matters, as sqrDistance is filled by the second test and read by the third. With
      // minDistance 3 a target 4 away passes (16 > 9) and one exactly 3 away does not.
      return target.TargetExists() && SqrDistanceToTarget(behaviour, sqrDistance) &&
             sqrDistance > condition.minDistance * condition.minDistance;
    }
  }
  return false;
}

// An unmet condition still yields a number, drawn from its own range, so it rules an action out
// only if that range says so. Each call draws afresh, so the same situation can score differently;
// equal ends make the score fixed.
float ConditionProbability(const ConditionData& condition, BotBehaviourController& behaviour) {
  const FloatRange& range = ConditionHolds(condition, behaviour) ? condition.trueProbabilityFromTo
                                                                 : condition.falseProbabilityFromTo;
  return Engine::Random::Range(range.from, range.to);
}

}  // namespace Source::Scripts::AI
