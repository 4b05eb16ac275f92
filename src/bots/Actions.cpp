// The actions' own behaviour: movement over the navigation mesh (FollowTarget, GoToSpawnPoint,
// GoToWaypoint, HoldPoint, Idle) and fighting (Shoot, ThrowGrenade). Sub-action picking and the
// timers are the behaviour controller's.
#include "bots/BehaviourPieces.h"
#include "bots/BotBehaviourController.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "bots/ContentFaults.h"
#include "bots/Waypoints.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Source::Scripts::AI {
namespace {

Engine::NavMeshAgent* AgentOf(BotBehaviourController& behaviour) { return behaviour.Bot().Agent.Get(); }

const Engine::GameObject* TargetBody(BotBehaviourController& behaviour) {
  const RoomMemberPtr& target = behaviour.TargetController().Target();
  return target ? target->Transform.Get() : nullptr;
}

Engine::Ref<Engine::GameObject> TargetAimPoint(BotBehaviourController& behaviour) {
  const RoomMemberPtr& target = behaviour.TargetController().Target();
  if (!target) return {};
  return target->AimTarget ? target->AimTarget : target->Transform;
}

void SetUpperState(BotBehaviourController& behaviour, BotUpperState state) {
  if (IBotAnimation* animation = behaviour.Bot().AnimationController.Get()) animation->SetUpperState(state);
}

void Aim(BotBehaviourController& behaviour, bool on) {
  if (IBotAimController* aim = behaviour.Bot().AimController.Get()) aim->Enable(on, on ? TargetAimPoint(behaviour) : Engine::Ref<Engine::GameObject>{});
}

// Walks to the target (read even after it was forgotten); re-paths only once the target has moved
// stopDistance away from the current destination. A target off the mesh is approached at the
// nearest mesh point within stopDistance of it.
void FollowTarget(const ActionData& data, const ActionState& state, BotBehaviourController& behaviour) {
  Engine::NavMeshAgent* agent = AgentOf(behaviour);
  const Engine::GameObject* body = TargetBody(behaviour);
  if (!agent || !body) return;
  agent->stoppingDistance = data.stopDistance;
  const Engine::Vector3 target = body->transform().Position();
  if (Engine::SqrMagnitude(target - agent->Destination()) < state.stopDistanceSq) return;
  if (agent->SetDestination(target)) return;
  Engine::Navigation::NavMeshHit hit;
  if (agent->SamplePosition(target, data.stopDistance, &hit)) agent->SetDestination(hit.position);
}

void StartPatrol(const ActionData& data, BotBehaviourController& behaviour) {
  BotTargetController& target = behaviour.TargetController();
  Engine::NavMeshAgent* agent = AgentOf(behaviour);
  Waypoints* waypoints = Waypoints::Instance();
  if (target.TargetExists() || !agent || !waypoints) return;
  const ::Team team = behaviour.Bot().Member() ? static_cast<::Team>(behaviour.Bot().Member()->Team) : ::Team::None;
  std::optional<Way> way = waypoints->GetRandomWay(team);
  if (!way) {
    // A content fault of the map: the bot stays where it is.
    const std::string message = Engine::Format("[GoToWaypoint::Start] the scene has no patrol route for team {0}", Engine::EnumName(team));
    ReportContentFaultOnce(message, message);
    return;
  }
  target.SetWay(std::move(*way));
  agent->SetDestination(target.CurrentWay()->GetNext());
  agent->stoppingDistance = data.stopDistance;
}

// Heads for the next point each time the current one is reached. A route whose points all lie
// within the stop distance of each other would loop for ever: one lap at most per update.
void ContinuePatrol(const ActionData& data, BotBehaviourController& behaviour) {
  Way* way = behaviour.TargetController().CurrentWay();
  Engine::NavMeshAgent* agent = AgentOf(behaviour);
  if (!way || !agent) return;
  for (std::size_t step = 0; step < way->points().size() && agent->RemainingDistance() <= data.stopDistance; ++step) {
    agent->SetDestination(way->GetNext());
  }
}

void TurnToSpawnFacing(const ActionData& data, BotBehaviourController& behaviour) {
  Engine::Transform& body = behaviour.Bot().transform();
  const float t = Engine::Time::DeltaTime() * data.rotationSpeed;
  body.SetRotation(Engine::Slerp(body.Rotation(), behaviour.Bot().SpawnPoint().Rotation, t));
}

void EnableShooting(BotBehaviourController& behaviour, bool on) {
  if (IBotWeaponController* weapon = behaviour.Bot().WeaponController.Get()) weapon->EnableShooting(on);
}

}  // namespace

void InitAction(const ActionData& data, ActionState& state) {
  state.stopDistanceSq = data.stopDistance * data.stopDistance;
}

void OnActionStart(const ActionData& data, ActionState&, BotBehaviourController& behaviour) {
  switch (data.kind) {
    case ActionKind::GoToSpawnPoint:
      if (Engine::NavMeshAgent* agent = AgentOf(behaviour)) {
        agent->SetDestination(behaviour.Bot().SpawnPoint().Position);
        agent->stoppingDistance = data.stopDistance;
      }
      break;
    case ActionKind::GoToWaypoint: StartPatrol(data, behaviour); break;
    case ActionKind::HoldPoint: SetUpperState(behaviour, BotUpperState::HoldPoint); break;
    case ActionKind::Shoot:
      EnableShooting(behaviour, true);
      Aim(behaviour, true);
      break;
    case ActionKind::ThrowGrenade:
      if (IBotGrenadeController* grenades = behaviour.Bot().GrenadeController.Get()) grenades->ThrowGrenade();
      Aim(behaviour, true);
      break;
    case ActionKind::Idle:
    case ActionKind::FollowTarget: break;
  }
}

void OnActionUpdate(const ActionData& data, ActionState& state, BotBehaviourController& behaviour) {
  switch (data.kind) {
    case ActionKind::FollowTarget: FollowTarget(data, state, behaviour); break;
    case ActionKind::GoToWaypoint: ContinuePatrol(data, behaviour); break;
    case ActionKind::HoldPoint: TurnToSpawnFacing(data, behaviour); break;
    case ActionKind::Shoot:
      // Sight may have switched to a nearer enemy since the start: keep the body on the target held.
      Aim(behaviour, true);
      break;
    case ActionKind::Idle:
    case ActionKind::GoToSpawnPoint:
    case ActionKind::ThrowGrenade: break;
  }
}

void OnActionStop(const ActionData& data, ActionState&, BotBehaviourController& behaviour) {
  switch (data.kind) {
    case ActionKind::HoldPoint: SetUpperState(behaviour, BotUpperState::Idle); break;
    case ActionKind::Shoot:
      SetUpperState(behaviour, BotUpperState::Idle);
      EnableShooting(behaviour, false);
      Aim(behaviour, false);
      break;
    case ActionKind::ThrowGrenade: Aim(behaviour, false); break;
    case ActionKind::Idle:
    case ActionKind::FollowTarget:
    case ActionKind::GoToSpawnPoint:
    case ActionKind::GoToWaypoint: break;
  }
}

}  // namespace Source::Scripts::AI
