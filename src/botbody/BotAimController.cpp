/*
 * Turns the bot's root toward a target while switched on. Init ties the controller to its agent
 * and to the bot's death, Enable chooses who owns the heading, and Update eases the rotation
 * toward what Facing returns. Agent and controller must not both turn the body, so Enable sets
 * updateRotation opposite to isActive.
 */
#include "botbody/BotAimController.h"

#include "bots/BotController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"

void BotAimController::Init(Source::Scripts::AI::BotController& bot, Engine::NavMeshAgent& agent) {
  agent_ = agent;
  isActive = false;
  target.Reset();
  died_ = bot.Died.Subscribe([this](Source::Scripts::AI::BotController&) { isActive = false; });
}

void BotAimController::Enable(bool state, Engine::Ref<Engine::GameObject> aimAt) {
  isActive = state;
  if (Engine::NavMeshAgent* agent = agent_.Get()) agent->updateRotation = !state;
  target = aimAt;
}

Engine::Quaternion BotAimController::Facing(Engine::Vector3 from, Engine::Vector3 to, Engine::Quaternion current) {
  Engine::Vector3 direction = to - from;
  // The body stays upright: only the heading turns; the rig pitches the aim.
  direction.y = 0.0f;
  // Under 0.0001 units apart on the ground there is no heading to look along: a target straight
  // above flattens to (0, 0, 0), and the current rotation is kept.
  if (glm::dot(direction, direction) < 1e-8f) return current;
  return Engine::LookRotation(direction);
}

void BotAimController::Update() {
  if (!isActive) return;
  const Engine::GameObject* aimAt = target.Get();
  // With the target gone the bot holds its heading until Enable is called again.
  if (!aimAt) return;
  const Engine::Quaternion current = transform().Rotation();
  const Engine::Quaternion wanted = Facing(transform().Position(), aimAt->transform().Position(), current);
  // At 60 frames a second and a speed of 8 the share is about 0.13, so a 90 degree turn starts
  // with some 12 degrees and slows as the rest shrinks.
  transform().SetRotation(Engine::Slerp(current, wanted, Engine::Time::DeltaTime() * rotationSpeed));
}
