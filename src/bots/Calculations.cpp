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
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsScene.h"

namespace Source::Scripts::AI {
namespace {

constexpr float kEdgeDegrees = 1e-3f;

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
    const Engine::Vector3 offset = members->PositionOf(**enemy) - position;
    const float sq = Engine::SqrMagnitude(offset);
    if (sq > state.nearRadiusSq) continue;
    // Outside the cone an enemy is seen only when close. The tolerance keeps an enemy exactly on
    // the cone's edge inside it despite the rounding of the angle.
    if (sq > state.farRadiusSq && Engine::Angle(forward, offset) > state.halfAngle + kEdgeDegrees) continue;
    if (nearest && sq >= nearestSq) continue;  // the line cast only for a nearer candidate
    if (Engine::Physics::Linecast(eyes, SightPoint(**enemy), nullptr, data.layerMask,
                                  Engine::Physics::QueryTriggerInteraction::Ignore)) {
      continue;
    }
    nearest = enemy;
    nearestSq = sq;
  }
  if (nearest) {
    target.SetTarget(*nearest);
    target.SetTargetIsVisible(true);
  } else {
    target.SetTargetIsVisible(false);
  }
}

void ForgetTarget(CalculationState& state, BotBehaviourController& behaviour) {
  BotTargetController& target = behaviour.TargetController();
  if (target.TargetIsVisible()) {
    state.missedUpdates = 0;
    return;
  }
  if (++state.missedUpdates < state.forgetAfter) return;
  state.missedUpdates = 0;
  if (target.TargetExists()) target.ResetTarget();
}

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

// A shot by `shooter` heard by this bot: it turns to the shooter when it holds no target, the
// shooter is no ally and is within hearing.
void HearShot(BotBehaviourController& behaviour, float radiusSq, const RoomMemberPtr& shooter) {
  BotController& bot = behaviour.Bot();
  BotTargetController& target = behaviour.TargetController();
  RoomMembersController* members = Members(behaviour);
  if (target.TargetExists() || !members || !bot.Member() || !shooter || !shooter->IsAlive) return;
  if (shooter->Id == bot.Member()->Id || members->IsAllies(*shooter, *bot.Member())) return;
  if (Engine::SqrMagnitude(members->PositionOf(*shooter) - bot.transform().Position()) <= radiusSq) {
    target.SetTarget(shooter);
  }
}

void InitListenShot(CalculationState& state, BotBehaviourController& behaviour) {
  state.nearRadiusSq = behaviour.Config().ListenRange * behaviour.Config().ListenRange;
  state.first = zn_EventHandler::Fired().Subscribe([&behaviour, &state](zn_Gun&) {
    if (zn_GameManager* game = zn_GameManager::Instance()) HearShot(behaviour, state.nearRadiusSq, game->PlayerRoomMember);
  });
  if (BotsManager* manager = behaviour.Manager()) {
    state.second = manager->Events().Fired.Subscribe(
        [&behaviour, &state](BotController& shooter) { HearShot(behaviour, state.nearRadiusSq, shooter.Member()); });
  }
}

void InitObserveSomeoneSetTarget(CalculationState& state, BotBehaviourController& behaviour) {
  state.nearRadiusSq = behaviour.Config().LookRange * behaviour.Config().LookRange;
  BotsManager* manager = behaviour.Manager();
  if (!manager) return;
  state.first = manager->Events().SomeoneSetTarget.Subscribe([&behaviour, &state](BotController& other,
                                                                                  const RoomMemberPtr& chosen) {
    BotController& bot = behaviour.Bot();
    BotTargetController& target = behaviour.TargetController();
    RoomMembersController* members = Members(behaviour);
    if (&other == &bot || target.TargetExists() || !members || !bot.Member() || !other.Member() || !chosen) return;
    if (!members->IsAllies(*other.Member(), *bot.Member())) return;
    if (Engine::SqrMagnitude(other.transform().Position() - bot.transform().Position()) <= state.nearRadiusSq) {
      target.SetTarget(chosen);
    }
  });
}

void InitGetDamage(CalculationState& state, BotBehaviourController& behaviour) {
  IBotHealth* health = behaviour.Bot().HealthController.Get();
  if (!health) return;
  state.first = health->Damaged().Subscribe([&behaviour](int dealerId) {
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

void InitCalculation(const CalculationData& data, CalculationState& state, BotBehaviourController& behaviour) {
  const BotBehaviourConfig& config = behaviour.Config();
  switch (data.kind) {
    case CalculationKind::VisibleTargets: {
      state.nearRadiusSq = config.LookRange * config.LookRange;
      const float far = config.LookRange * data.outsideAngleRangeFactor;
      state.farRadiusSq = far * far;
      state.halfAngle = config.LookAngle * 0.5f;
      break;
    }
    case CalculationKind::ForgetTarget:
      state.forgetAfter = data.updateInterval > 0.0f
                              ? std::max(1, static_cast<int>(std::ceil(config.ForgetTargetTime / data.updateInterval - 1e-4f)))
                              : INT32_MAX;
      state.first = behaviour.TargetController().Set.Subscribe([&state] { state.missedUpdates = 0; });
      break;
    case CalculationKind::ListenShot: InitListenShot(state, behaviour); break;
    case CalculationKind::ObserveSomeoneSetTarget: InitObserveSomeoneSetTarget(state, behaviour); break;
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
