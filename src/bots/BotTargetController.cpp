/*
 * Keeps the target pointer apart from the flag that says whether it counts, so a dropped target
 * can still be read. SetTarget and ResetTarget change the state before raising their events, so
 * handlers see the new state.
 */
#include "bots/BotTargetController.h"

#include "bots/BotController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "platform/core/Transform.h"

namespace Source::Scripts::AI {

BotTargetController::BotTargetController(BotController& bot) : bot_(bot) {}

void BotTargetController::SetTarget(const RoomMemberPtr& target) {
  target_ = target;
  way_.reset();
  // Visibility is left as it was: sight sets it right after this call, while the other
  // calculations take a target without claiming to see it.
  targetExists_ = true;
  Set.Raise();
  BotController* bot = bot_.Get();
  if (BotsManager* manager = bot ? bot->Manager() : nullptr) manager->Events().SomeoneSetTarget.Raise(*bot, target);
}

void BotTargetController::ResetTarget() {
  targetExists_ = false;
  targetIsVisible_ = false;
  Reset.Raise();
}

void BotTargetController::Forget() {
  target_.reset();
  targetExists_ = false;
  targetIsVisible_ = false;
  dot_ = 0.0f;
  way_.reset();
}

void BotTargetController::TryReset(const RoomMember& member) {
  if (targetExists_ && target_ && target_->Id == member.Id) ResetTarget();
}

void BotTargetController::Update() {
  if (!targetIsVisible_ || !target_) return;
  BotController* bot = bot_.Get();
  const Engine::GameObject* body = target_->Transform.Get();
  if (!bot || !body) return;
  const Engine::Vector3 forward = bot->transform().Forward();
  // 1 is straight ahead, 0 at a right angle, -1 directly behind.
  dot_ = glm::dot(forward, Engine::Normalized(body->transform().Position() - bot->transform().Position()));
}

}  // namespace Source::Scripts::AI
