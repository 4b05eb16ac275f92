/*
 * Sets up a small battle in which the bots' decisions can be tested without real bodies or
 * weapons. The constructor lays a flat navigation mesh, puts physics into the frame loop and
 * creates the member registry, which must exist before a player or bot is added. AddPlayer and
 * AddBot take ids from one counter and enter a member in that registry; AddBot also wires the
 * controller to recording doubles, initialises it and announces the spawn. Tests then run frames
 * and read what the doubles recorded. The free functions at the end build behaviour sets directly
 * in code.
 */
#include "BotsFixture.h"

#include "bots/BotBehaviourController.h"
#include "bots/BotTargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Components.h"

namespace Testing {

// These accessors go through the controller pointer, which AddBot fills in last, and are valid
// only while the bot's object lives.
BotTargetController& TestBot::Target() const { return *controller->TargetController(); }
BotBehaviourController& TestBot::Behaviour() const { return *controller->BehaviourController(); }
Engine::Vector3 TestBot::Position() const { return controller->transform().Position(); }

BotsFixture::BotsFixture(GameMode mode, float halfSize) {
  Engine::Navigation::NavGeometry floor;
  const float h = halfSize;
  floor.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  // Two triangles share the diagonal 0-2 and are wound to face up: for 0, 2, 1 the edges (2h, 0,
  // 2h) and (2h, 0, 0) have the cross product (0, 4h², 0).
  floor.indices = {0, 2, 1, 0, 3, 2};
  Engine::Navigation::NavBuildSettings settings;
  // At the default half size of 60 the floor is 120 m wide, or 400 cells a side.
  settings.cellSize = 0.3f;
  settings.edgeMaxLength = 40.0f;
  navigation_ = std::make_unique<Engine::NavigationScene>(Engine::Navigation::NavMesh::Build(floor, settings));
  physics_ = std::make_unique<Engine::PhysicsScene>();
  loop_->AddSystem(*physics_);
  // The registry is a component owned by the world; the manager keeps a bare pointer, which is
  // dead once the world is reset.
  manager_.members = &Engine::GameObject::Create("Members").AddComponent<RoomMembersController>();
  manager_.members->Init(mode, manager_.events);
}

// The doubles in bots_ are destroyed after this body has run, so they outlive the controllers that
// point at them.
BotsFixture::~BotsFixture() {
  // The bots' agents point into the navigation scene: the objects go first.
  world_.reset();
  // The loop was given the scene by reference, so it must let go before the scene is freed.
  loop_->RemoveSystem(*physics_);
  physics_.reset();
  navigation_.reset();
}

void BotsFixture::Kill(TestBot& bot) {
  // Die comes first, so listeners on the hub meet a bot that has already died.
  bot.controller->Die();
  manager_.events.Died.Raise(*bot.controller);
}

Engine::GameObject& BotsFixture::Wall(Engine::Vector3 center, Engine::Vector3 size, int layer) {
  Engine::GameObject& wall = Engine::GameObject::Create("Wall");
  wall.SetLayer(layer);
  wall.transform().SetPosition(center);
  auto& box = wall.AddComponent<Engine::BoxCollider>();
  box.size = size;
  // The size is set after the collider was added, so the shape has to be rebuilt to match it.
  box.RefreshShape();
  return wall;
}

CalculationData BotsFixture::Sight(float updateInterval, float outsideAngleRangeFactor) {
  CalculationData sight = Calculation(CalculationKind::VisibleTargets, updateInterval);
  // The mask has one bit per layer. Wall uses the Default layer unless told otherwise, so such
  // walls fall under this mask.
  sight.layerMask = 1u << Engine::Physics::Layer::Default;
  sight.outsideAngleRangeFactor = outsideAngleRangeFactor;
  return sight;
}

CalculationData BotsFixture::Calculation(CalculationKind kind, float updateInterval) {
  CalculationData data;
  data.kind = kind;
  data.updateInterval = updateInterval;
  return data;
}

RoomMemberPtr BotsFixture::AddPlayer(Engine::Vector3 position, int team) {
  Engine::GameObject& body = Engine::GameObject::Create("Player");
  body.transform().SetPosition(position);
  auto member = std::make_shared<RoomMember>();
  member->Transform = body;
  member->AimTarget = body;
  member->Name = "Player";
  member->Team = team;
  member->Id = nextId_++;
  // The member is registered once its fields are filled, so the registry does not receive a
  // half-made one.
  manager_.members->TryAdd(member);
  return member;
}

TestBot& BotsFixture::AddBot(Engine::Vector3 position, std::shared_ptr<const BotBehaviourSet> set, int team, float yaw) {
  // The doubles are created with the TestBot, before the controller takes bare pointers to them.
  // Holding it by unique_ptr keeps its address, and the reference returned, valid when bots_
  // grows.
  auto bot = std::make_unique<TestBot>();
  Engine::GameObject& body = Engine::GameObject::Create("Bot");
  body.transform().SetPositionAndRotation(position, Engine::AngleAxis(yaw, Engine::Vec3::Up));
  BotController& controller = body.AddComponent<BotController>();
  controller.Agent = body.AddComponent<Engine::NavMeshAgent>();
  controller.WeaponController = bot->weapon.get();
  controller.GrenadeController = bot->grenades.get();
  controller.AimController = bot->aim.get();
  controller.HealthController = bot->health.get();
  controller.AnimationController = bot->animation.get();
  controller.behaviourConfig = config_;
  bot->member = std::make_shared<RoomMember>();
  // The name uses the counter before the next line advances it, so name and id agree: "Bot3" has
  // id 3.
  bot->member->Name = "Bot" + std::to_string(nextId_);
  bot->member->Id = nextId_++;
  bot->member->Team = team;
  bot->member->IsBot = true;
  manager_.members->TryAdd(bot->member);
  BotInitData data;
  data.TierData.Speed = 4.0f;
  data.BehaviourSet = std::move(set);
  data.RoomMember = bot->member;
  data.SpawnPoint = {position, body.transform().Rotation()};
  // Init needs the parts, the config and the registered member in place, so it comes after them
  // and before the spawn is announced.
  controller.Init(manager_, data);
  manager_.events.Spawned.Raise(controller, true);
  bot->controller = &controller;
  bots_.push_back(std::move(bot));
  return *bots_.back();
}

ConditionData Condition(ConditionKind kind, FloatRange whenTrue, FloatRange whenFalse) {
  ConditionData c;
  c.kind = kind;
  c.trueProbabilityFromTo = whenTrue;
  c.falseProbabilityFromTo = whenFalse;
  return c;
}

// Both ranges are shrunk to the same single value, so the score is that value whether or not the
// bot has a target.
ConditionData Constant(float value) { return Condition(ConditionKind::HasTarget, {value, value}, {value, value}); }

ActionData Action(ActionKind kind, std::vector<ConditionData> conditions, float updateInterval) {
  ActionData a;
  a.kind = kind;
  a.updateInterval = updateInterval;
  a.conditions = std::move(conditions);
  return a;
}

std::shared_ptr<const BotBehaviourSet> SetOf(std::vector<ActionData> actions, std::vector<CalculationData> calculations,
                                             float actionUpdateInterval) {
  // Filled while still mutable, then returned as a pointer to const, so bots sharing the set
  // cannot change it through that pointer.
  auto set = std::make_shared<BotBehaviourSet>();
  set->name = "test set";
  set->Actions = std::move(actions);
  set->Calculations = std::move(calculations);
  set->ActionUpdateInterval = actionUpdateInterval;
  return set;
}

}  // namespace Testing
