/*
 * Throws a bot's grenades with two routines that run side by side: one returns the upper body to
 * idle, the other waits for the release, then spawns, arms and launches the grenade. Init has to
 * come first, as it stores the bot and fills the bullet data handed to each grenade. The count
 * falls only at the end of a throw, so one cut short by the bot's death before the release costs
 * no grenade.
 */
#include "botbody/BotGrenadeController.h"

#include "botbody/LaunchVelocity.h"
#include "botbody/zn_AIAnimation.h"
#include "bots/BotController.h"
#include "bots/BotTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "platform/physics/PhysicsScene.h"
#include "weapons/zn_Projectile.h"

using Source::Scripts::AI::BotController;

namespace {
const Engine::Vector3 kEarthGravity{0.0f, -9.81f, 0.0f};

Engine::Vector3 Gravity() {
  Engine::PhysicsScene* scene = Engine::PhysicsScene::Current();
  return scene ? scene->World().GetGravity() : kEarthGravity;
}
}  // namespace

void BotGrenadeController::Init(BotController& bot) {
  bot_ = bot;
  SetGrenadeData();
  // A throw under way ends with the bot: its routines stop with it.
  died_ = bot.Died.Subscribe([this](BotController&) { StopAllRoutines(); });
}

// Runs only from Init, so a changed damage reaches the grenades at the next Init, while the launch
// itself reads speed afresh.
void BotGrenadeController::SetGrenadeData() {
  grenadeData = {};
  grenadeData.Damage = damage;
  grenadeData.WeaponID = 3;
  grenadeData.MaxSpread = 3;
  grenadeData.Spread = 2;
  grenadeData.LifeTime = 5;
  grenadeData.Speed = speed;
  grenadeData.WeaponName = "Grenade";
  grenadeData.isNetwork = false;
}

void BotGrenadeController::ThrowGrenade() { StartRoutine(Throw()); }

Engine::Routine BotGrenadeController::BackToIdle() {
  co_await Engine::WaitSeconds(AnimationDuration);
  if (zn_AIAnimation* animation = animator.Get()) animation->SetUpperState(zn_AIAnimation::UpperState::Idle);
}

Engine::Routine BotGrenadeController::Throw() {
  if (zn_AIAnimation* animation = animator.Get()) animation->PlayGrenadeThrow();
  StartRoutine(BackToIdle());
  co_await Engine::WaitSeconds(Delay);
  BotController* bot = bot_.Get();
  // The bot or its member can be gone after the wait, so both are looked up only now.
  if (!bot || !bot->Member()) co_return;
  const Engine::Vector3 origin = transform().Position();
  grenadeData.Position = origin;
  const Engine::Transform& hand = firePoint ? firePoint->transform() : transform();
  Engine::GameObject* grenade = Engine::Templates::Instantiate(kGrenadeTemplate);
  if (!grenade) co_return;
  grenade->transform().SetPositionAndRotation(hand.Position(), transform().Rotation());
  grenade->SetActive(true);
  auto* projectile = grenade->GetComponent<zn_Projectile>();
  if (projectile) {
    projectile->SetUp(grenadeData);
    projectile->AISetUp(*bot->Member());
  }
  const Source::Scripts::AI::BotTargetController* targets = bot->TargetController();
  const RoomMember* target = targets ? targets->Target().get() : nullptr;
  const Engine::GameObject* targetBody = target ? target->Transform.Get() : nullptr;
  // Without a target body the throw goes 10 m ahead: from (2, 0, 5) facing (0, 0, 1) it aims at
  // (2, 0, 15).
  const Engine::Vector3 aimAt = targetBody ? targetBody->transform().Position() : origin + transform().Forward() * 10.0f;
  if (auto* body = grenade->GetComponent<Engine::Rigidbody>()) {
    body->SetVelocity(LaunchVelocity(origin, aimAt, speed, Gravity()));
    body->AddRelativeTorque(Engine::Vector3(kSpinTorque, 0.0f, 0.0f));
  }
  const Engine::Vector3 toTarget = aimAt - grenade->transform().Position();
  // A grenade within 0.1 mm of the aim point has no usable direction to face, so it keeps the
  // thrower's rotation.
  if (glm::dot(toTarget, toTarget) > 1e-8f) grenade->transform().SetForward(toTarget);
  --grenadesAmount;
}
