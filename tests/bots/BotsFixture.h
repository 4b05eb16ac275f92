#pragma once
// A battle for the bots' brain alone: a flat navigation mesh, a population manager of test doubles
// with its event hub and member registry, and bots whose parts are test doubles that record what
// the brain asked of them.
#include <memory>
#include <vector>

#include "bots/BotController.h"
#include "bots/BotsManager.h"
#include "bots/RoomMembersController.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsScene.h"
#include "support/EngineFixture.h"

namespace Testing {

using namespace Source::Scripts::AI;

class FakeManager : public BotsManager {
 public:
  BotsEvents& Events() override { return events; }
  RoomMembersController& Members() override { return *members; }
  void SetBotKill(int killerId) override { kills.push_back(killerId); }

  BotsEvents events;
  RoomMembersController* members = nullptr;
  std::vector<int> kills;
};

struct FakeWeapon : IBotWeaponController {
  void Init(BotsManager&, BotController&, const BotBehaviourConfig&, IBotAnimation&) override { ++inits; }
  void EnableShooting(bool state) override { shooting = state; }
  void Disable() override { disabled = true; }
  int inits = 0;
  bool shooting = false;
  bool disabled = false;
};

struct FakeGrenades : IBotGrenadeController {
  void Init(BotController&) override {}
  void ThrowGrenade() override {
    ++thrown;
    --left;
  }
  bool HasGrenade() const override { return left > 0; }
  int thrown = 0;
  int left = 2;
};

struct FakeAim : IBotAimController {
  void Init(BotController&, Engine::NavMeshAgent&) override {}
  void Enable(bool state, Engine::Ref<Engine::GameObject> at) override {
    active = state;
    target = at;
  }
  bool active = false;
  Engine::Ref<Engine::GameObject> target;
};

struct FakeHealth : IBotHealth {
  void Init(BotController&, IBotAnimation&) override {}
  Engine::Event<int>& Damaged() override { return damaged; }
  Engine::Event<int> damaged;
};

struct FakeAnimation : IBotAnimation {
  void Init(BotController&, IBotHealth&) override { ++inits; }
  void SetUpperState(BotUpperState state) override { upper = state; }
  void Disable() override { disabled = true; }
  int inits = 0;
  BotUpperState upper = BotUpperState::Idle;
  bool disabled = false;
};

// One bot with its doubles; the doubles outlive the bot object.
struct TestBot {
  BotController* controller = nullptr;
  RoomMemberPtr member;
  std::unique_ptr<FakeWeapon> weapon = std::make_unique<FakeWeapon>();
  std::unique_ptr<FakeGrenades> grenades = std::make_unique<FakeGrenades>();
  std::unique_ptr<FakeAim> aim = std::make_unique<FakeAim>();
  std::unique_ptr<FakeHealth> health = std::make_unique<FakeHealth>();
  std::unique_ptr<FakeAnimation> animation = std::make_unique<FakeAnimation>();

  BotTargetController& Target() const;
  BotBehaviourController& Behaviour() const;
  Engine::NavMeshAgent& Agent() const { return *controller->Agent; }
  Engine::Vector3 Position() const;
};

class BotsFixture : public EngineFixture {
 protected:
  // A flat floor of `halfSize` metres each way around the origin.
  explicit BotsFixture(GameMode mode = GameMode::FFA, float halfSize = 60.0f);
  ~BotsFixture() override;

  // A member that is no bot (the player) standing at `position`.
  RoomMemberPtr AddPlayer(Engine::Vector3 position, int team = 1);
  // A bot at `position` facing `yaw` degrees, initialised with `set` (its own copy).
  TestBot& AddBot(Engine::Vector3 position, std::shared_ptr<const BotBehaviourSet> set, int team = 0, float yaw = 0.0f);

  // The bot dies as the population manager sees it: Die, then the hub's Died.
  void Kill(TestBot& bot);
  // A static box on `layer` (the physics world is stepped by the frame loop).
  Engine::GameObject& Wall(Engine::Vector3 center, Engine::Vector3 size, int layer = Engine::Physics::Layer::Default);
  // Sight on the Default layer.
  static CalculationData Sight(float updateInterval = 0.1f, float outsideAngleRangeFactor = 0.3f);
  static CalculationData Calculation(CalculationKind kind, float updateInterval = 0.1f);

  FakeManager manager_;
  std::unique_ptr<Engine::PhysicsScene> physics_;
  BotBehaviourConfig config_;
  std::unique_ptr<Engine::NavigationScene> navigation_;
  std::vector<std::unique_ptr<TestBot>> bots_;
  int nextId_ = 1;
};

// Small builders of behaviour sets for tests.
ConditionData Condition(ConditionKind kind, FloatRange whenTrue, FloatRange whenFalse);
ConditionData Constant(float value);  // a condition scoring exactly `value`
ActionData Action(ActionKind kind, std::vector<ConditionData> conditions = {}, float updateInterval = 0.5f);
std::shared_ptr<const BotBehaviourSet> SetOf(std::vector<ActionData> actions, std::vector<CalculationData> calculations = {},
                                             float actionUpdateInterval = 0.5f);

}  // namespace Testing
