// The Strafe sub-action: side-steps away from the target, at most `angle` degrees off the line from
// the target, to a mesh point fromToDistance away.
#include "bots/BehaviourPieces.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotBehaviourSet.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Source::Scripts::AI {

void OnSubActionUpdate(const SubActionData& data, BotBehaviourController& behaviour) {
  Engine::NavMeshAgent* agent = behaviour.Bot().Agent.Get();
  const RoomMemberPtr& target = behaviour.TargetController().Target();
  const Engine::GameObject* body = target ? target->Transform.Get() : nullptr;
  if (!agent || !body) return;
  // Still walking a path it cannot finish: let it be.
  if (agent->HasPath() && agent->PathStatus() != Engine::Navigation::PathStatus::PathComplete) return;
  const Engine::Vector3 bot = behaviour.Bot().transform().Position();
  Engine::Vector3 away = bot - body->transform().Position();
  away.y = 0.0f;
  const Engine::Vector3 direction =
      Engine::Normalized(Engine::AngleAxis(Engine::Random::Range(-data.angle, data.angle), Engine::Vec3::Up) * away);
  const float distance = Engine::Random::Range(data.fromToDistance.from, data.fromToDistance.to);
  Engine::Navigation::NavMeshHit hit;
  if (!agent->SamplePosition(bot + direction * distance, data.fromToDistance.to, &hit)) return;
  agent->stoppingDistance = 0.0f;
  agent->SetDestination(hit.position);
}

}  // namespace Source::Scripts::AI
