#pragma once
// Turns a bot toward what it shoots or throws at. While on, every frame the bot's rotation eases
// toward looking along the flat direction to the target by frame time × rotationSpeed, and the
// navigation agent leaves the turning to it; off (and on death), the agent turns the body again.
#include "bots/BotParts.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class BotAimController : public Engine::Component, public Source::Scripts::AI::IBotAimController {
 public:
  float rotationSpeed = 8.0f;  // set on the template: the share of the turn made per second
  bool isActive = false;
  Engine::Ref<Engine::GameObject> target;

  void Init(Source::Scripts::AI::BotController& bot, Engine::NavMeshAgent& agent) override;
  void Enable(bool state, Engine::Ref<Engine::GameObject> aimAt) override;

  void Update() override;
  void OnDestroy() override { died_.Reset(); }

  // The rotation that looks from `from` toward `to` across the ground, or `current` when the two
  // stand on one vertical line.
  static Engine::Quaternion Facing(Engine::Vector3 from, Engine::Vector3 to, Engine::Quaternion current);

 private:
  Engine::Ref<Engine::NavMeshAgent> agent_;
  Engine::Subscription died_;
};
